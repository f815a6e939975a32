// The status refresh over a slow line: a relay of its own holds every chunk for 25 ms each way in
// front of the test PostgreSQL server (SENTARIX_TEST_PG, see scripts/pg-scratch). For a 4-point and
// a 20-point system it prints the statements the client sends per refresh, the round trips the
// relay saw and the refresh's wall time; then, for the shared connection reached the way the
// windows reach it, the longest gap between two ticks of a 10 ms timer on this thread while 10
// refreshes run.
//   bench_remote_refresh [--delay MS] [--runs N]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "DelayProxy.h"
#include "StatusBenchData.h"
#include "app/DatabaseCall.h"
#include "data/Database.h"
#include "data/SharedConnection.h"
#include "status/StatusRefresh.h"
#include "support/TestDatabases.h"

namespace {

struct Figures {
  double statements = 0;
  double roundTrips = 0;
  double meanMs = 0;
  double worstMs = 0;
};

ConnectionForm ThroughProxy(ConnectionForm form, const DelayProxy& proxy) {
  form.hostName = QStringLiteral("127.0.0.1");
  form.port = proxy.Port();
  return form;
}

Figures MeasureRefreshes(const Database& db, const QString& serial, const DelayProxy& proxy,
                         int runs, size_t points) {
  // The first refresh prepares what the later ones reuse; it is not counted.
  if (BuildStatusView(db, serial).pointRows.size() != points)
    throw DbError(DbError::kGeneralFailure, QStringLiteral("unexpected view"));
  Figures f;
  const qint64 sentBefore = db.StatementsSent();
  const qint64 tripsBefore = proxy.RoundTrips();
  QElapsedTimer timer;
  for (int i = 0; i < runs; ++i) {
    timer.start();
    const StatusView view = BuildStatusView(db, serial);
    const double ms = timer.nsecsElapsed() / 1e6;
    f.meanMs += ms / runs;
    f.worstMs = std::max(f.worstMs, ms);
  }
  f.statements = double(db.StatementsSent() - sentBefore) / runs;
  f.roundTrips = double(proxy.RoundTrips() - tripsBefore) / runs;
  return f;
}

// Ten refreshes through RunOnDatabase, started from the event loop, while a 10 ms timer ticks.
double LongestTickGap(const QString& serial) {
  QElapsedTimer clock;
  clock.start();
  qint64 lastTick = 0, longest = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastTick) longest = std::max(longest, now - lastTick);
    lastTick = now;
  });
  ticker.start();
  int left = 10;
  QTimer refresher;
  refresher.setInterval(50);
  QObject::connect(&refresher, &QTimer::timeout, [&] {
    RunOnDatabase([&](const Database& db) { return BuildStatusView(db, serial); });
    if (--left == 0) QCoreApplication::quit();
  });
  refresher.start();
  QCoreApplication::exec();
  return longest / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int delayMs = 25;
  int runs = 10;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--delay") delayMs = std::max(0, args[i + 1].toInt());
    if (args[i] == u"--runs") runs = std::max(1, args[i + 1].toInt());
  }
  if (!TestEngines().contains(Dialect::Postgres)) {
    std::printf("not measured: SENTARIX_TEST_PG names no server\n");
    return 0;
  }
  try {
    for (const int points : {4, 20}) {
      ScratchDatabase scratch(Dialect::Postgres);
      StatusBenchSystems shape;
      shape.points = points;
      FillStatusBenchSystems(scratch.Db(), shape);
      DelayProxy proxy(scratch.Form().hostName.toStdString(), scratch.Form().port, delayMs);
      Database db = Database::Open(ThroughProxy(scratch.Form(), proxy), scratch.Password(),
                                   QStringLiteral("remote_%1").arg(points));
      const Figures f = MeasureRefreshes(db, shape.serial, proxy, runs, size_t(points));
      std::printf(
          "%2d points, %d inputs, %d ms each way: %.1f statements and %.1f round trips per "
          "refresh, mean %.0f ms, worst %.0f ms\n",
          points, shape.powerInputs, delayMs, f.statements, f.roundTrips, f.meanMs, f.worstMs);
      db.Close();
      if (points == 20) {
        SharedConnection::OpenForm(ThroughProxy(scratch.Form(), proxy), scratch.Password());
        std::printf("longest gap between 10 ms ticks during 10 refreshes: %.0f ms\n",
                    LongestTickGap(shape.serial));
        SharedConnection::Close();
      }
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "database error %d: %s\n", e.Number(), e.what());
    return 1;
  }
  return 0;
}
