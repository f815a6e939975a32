// The demo database generator's rows per second, and the time of one tick of the server stand-in
// over the demo network with all its systems connected (goal: 50 ms), on SQLite and, when
// SENTARIX_TEST_PG names a server, on PostgreSQL. Also how lively the stand-in is: what an hour of
// ticks raises.
//   bench_tools [--records-days N]   (default 365: the full demo network)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "demo-db/DemoGenerator.h"
#include "server-sim/BypassBook.h"
#include "server-sim/LiveTicker.h"
#include "server-sim/RequestDesk.h"
#include "support/TestDatabases.h"

namespace {

void Quiet(const QString&) {}

void Generate(const Database& db, int recordsDays) {
  GeneratorOptions options;
  options.now = CurrentMoment();
  options.recordsDays = recordsDays;
  QElapsedTimer timer;
  timer.start();
  const GeneratorSummary s = GenerateDemo(db, options, Quiet);
  const double seconds = timer.nsecsElapsed() / 1e9;
  std::printf(
      "  generator: %lld records, %lld events in %.1f s; records %.0f rows/s "
      "(%.1f s per million)\n",
      static_cast<long long>(s.records), static_cast<long long>(s.events), seconds,
      s.records / s.recordSeconds, 1e6 / (s.records / s.recordSeconds));
}

void Ticks(const Database& db) {
  // Every system connected, the most a tick has to do.
  db.Execute(QStringLiteral("UPDATE Systems_Info SET SyI_Online=1, SyI_Used=1"));
  ServerConfig config;
  BypassBook bypasses;
  LiveTicker ticker(config, bypasses, 1);
  RequestDesk desk(config, bypasses);
  Moment now = CurrentMoment();
  std::vector<double> tickMs, pollMs;
  TickSummary last;
  for (int i = 0; i < 60; ++i) {
    now = now.addSecs(3);
    QElapsedTimer timer;
    timer.start();
    last = ticker.Tick(db, now);
    tickMs.push_back(timer.nsecsElapsed() / 1e6);
    timer.restart();
    desk.Poll(db, now);
    pollMs.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::sort(tickMs.begin(), tickMs.end());
  std::sort(pollMs.begin(), pollMs.end());
  std::printf(
      "  one tick (%d connected systems, %d points): median %.1f ms, slowest %.1f ms; "
      "a look at the requests: median %.2f ms\n",
      last.systems, last.points, tickMs[tickMs.size() / 2], tickMs.back(),
      pollMs[pollMs.size() / 2]);

  // An hour of ticks three seconds apart.
  TickSummary hour;
  for (int i = 0; i < 1200; ++i) {
    now = now.addSecs(3);
    const TickSummary s = ticker.Tick(db, now);
    hour.events += s.events;
    hour.messages += s.messages;
    hour.records += s.records;
    hour.notified += s.notified;
  }
  std::printf("  an hour of ticks raises %d events and %d messages (%d notified), %d records\n",
              hour.events, hour.messages, hour.notified, hour.records);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  int recordsDays = 365;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == u"--records-days") recordsDays = args[i + 1].toInt();
  for (Dialect engine : TestEngines()) {
    std::printf("%s:\n", qPrintable(EngineName(engine)));
    ScratchDatabase scratch(engine, ScratchDatabase::Tables::None);
    Generate(scratch.Db(), recordsDays);
    Ticks(scratch.Db());
  }
  return 0;
}
