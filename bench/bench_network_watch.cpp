// The network watch on a large network: the demo made into 5,000 systems, the look read at every
// tick (mean and worst of many), the changes between two looks, the memory the look holds, and the
// overview of the same look sorted by each column and filtered.
//   bench_network_watch [--systems N] [--runs N] [--demo FILE]
// With --demo FILE the look is read from that SQLite database (tools/demo-db --systems N) instead.
// PostgreSQL is measured too when SENTARIX_TEST_PG names a server (scripts/pg-scratch).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "demo-db/DemoGenerator.h"
#include "support/TestDatabases.h"
#include "watch/LookChanges.h"
#include "watch/OverviewModel.h"

namespace {

// The resident memory of the process, in MB.
double ResidentMb() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * 4096 / 1e6 : 0;
}

double Ms(const QElapsedTimer& timer) {
  return timer.nsecsElapsed() / 1e6;
}

// The processor time of this thread, in ms: on a machine that others share, the wall time of a
// look also counts the time the thread waited for a processor.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void MeasureLook(const Database& db, const QString& engine, int runs) {
  int statements = 0;
  ReadNetworkLook(db, [&](const QString&) { ++statements; });  // warm
  const double before = ResidentMb();
  double total = 0, worst = 0, cpu = 0;
  NetworkLook previous, look;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = CpuMs();
    previous = std::move(look);
    look = ReadNetworkLook(db);
    cpu += CpuMs() - cpuBefore;
    const double ms = Ms(timer);
    total += ms;
    worst = std::max(worst, ms);
  }
  const double held = ResidentMb() - before;
  QElapsedTimer timer;
  timer.start();
  const auto notices = NoticesBetween(previous, look);
  const double changesMs = Ms(timer);
  std::size_t messages = 0;
  for (const SystemLook& s : look) messages += s.messages.size();
  std::printf(
      "%s, %zu systems, %zu messages: look %.1f ms mean (%.1f ms of processor), %.1f ms worst "
      "over %d (%d statements); changes %.2f ms (%zu notices); two looks held %.1f MB, "
      "process %.1f MB\n",
      qPrintable(engine), look.size(), messages, total / runs, cpu / runs, worst, runs, statements,
      changesMs, notices.size(), held, ResidentMb());

  OverviewModel model;
  QSortFilterProxyModel proxy;
  proxy.setSortRole(OverviewModel::SortRole);
  proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
  proxy.setFilterKeyColumn(-1);
  proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
  proxy.setSourceModel(&model);
  timer.restart();
  model.SetLook(look);
  const double setMs = Ms(timer);
  double worstSort = 0;
  for (int column = 0; column < OverviewModel::ColumnCount; ++column) {
    timer.restart();
    proxy.sort(column, column % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
    worstSort = std::max(worstSort, Ms(timer));
  }
  timer.restart();
  proxy.setFilterFixedString(QStringLiteral("αποθ"));
  const double filterMs = Ms(timer);
  const int shown = proxy.rowCount();
  timer.restart();
  proxy.setFilterFixedString(QString());
  const double unfilterMs = Ms(timer);
  timer.restart();
  model.SetLook(look);  // the next tick, the same systems
  const double tickMs = Ms(timer);
  std::printf(
      "  overview: rows set %.1f ms, next tick %.1f ms, worst sort %.1f ms, filter %.1f ms "
      "(%d rows), filter cleared %.1f ms\n",
      setMs, tickMs, worstSort, filterMs, shown, unfilterMs);
}

void MeasureGenerated(Dialect engine, int systems, int runs) {
  ScratchDatabase scratch(engine, ScratchDatabase::Tables::None);
  GeneratorOptions options;
  options.now = MakeMoment(2026, 5, 4, 10, 0, 0);
  options.recordsDays = 0;
  options.eventMonths = 0;
  options.systems = systems;
  GenerateDemo(scratch.Db(), options, [](const QString&) {});
  MeasureLook(scratch.Db(), EngineName(engine), runs);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  int systems = 5000;
  int runs = 20;
  QString demo;
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--systems") systems = args[i + 1].toInt();
    if (args[i] == u"--runs") runs = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--demo") demo = args[i + 1];
  }
  if (!demo.isEmpty()) {
    const Database db = Database::Open(SqliteForm(demo), QString(), QStringLiteral("demo"));
    MeasureLook(db, demo, runs);
    return 0;
  }
  for (Dialect engine : TestEngines()) MeasureGenerated(engine, systems, runs);
  return 0;
}
