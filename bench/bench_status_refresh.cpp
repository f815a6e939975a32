// Builds a database with a 20-point, 4-input connected system among others that carry a history
// of handled alarm messages, then times BuildStatusView on it: the mean and the worst of many
// refreshes per engine. The messages check finds nothing pending, so every query of the refresh
// runs, the scans of the event tables included.
//   bench_status_refresh [--runs N] [--events N]
// PostgreSQL is measured too when SENTARIX_TEST_PG names a server (scripts/pg-scratch).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "StatusBenchData.h"
#include "data/Database.h"
#include "status/StatusRefresh.h"
#include "support/TestDatabases.h"

namespace {

constexpr int kPoints = 20;
constexpr int kPowerInputs = 4;

void Measure(Dialect engine, int runs, int events) {
  ScratchDatabase scratch(engine);
  const Database& db = scratch.Db();
  StatusBenchSystems shape;
  shape.events = events;
  FillStatusBenchSystems(db, shape);
  const QString& serial = shape.serial;
  // The first refresh pays for the engine's caches; it is not counted.
  const StatusView first = BuildStatusView(db, serial);
  if (first.pointRows.size() != size_t(kPoints) || first.powerRows.size() != size_t(kPowerInputs)) {
    std::fprintf(stderr, "%s: unexpected view (%zu points, %zu inputs)\n",
                 qPrintable(EngineName(engine)), first.pointRows.size(), first.powerRows.size());
    return;
  }
  double total = 0, worst = 0;
  QElapsedTimer timer;
  for (int i = 0; i < runs; ++i) {
    timer.start();
    const StatusView view = BuildStatusView(db, serial);
    const double ms = timer.nsecsElapsed() / 1e6;
    total += ms;
    worst = std::max(worst, ms);
  }
  std::printf(
      "%-9s %d refreshes of %d points and %d inputs (%d handled events): mean %.2f ms, "
      "worst %.2f ms\n",
      qPrintable(EngineName(engine)), runs, kPoints, kPowerInputs, events, total / runs, worst);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int runs = 200;
  int events = 20000;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--runs") runs = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--events") events = std::max(0, args[i + 1].toInt());
  }
  try {
    for (Dialect engine : TestEngines()) Measure(engine, runs, events);
  } catch (const DbError& e) {
    std::fprintf(stderr, "database error %d: %s\n", e.Number(), e.what());
    return 1;
  }
  if (!TestEngines().contains(Dialect::Postgres))
    std::printf("PostgreSQL not measured: SENTARIX_TEST_PG names no server\n");
  return 0;
}
