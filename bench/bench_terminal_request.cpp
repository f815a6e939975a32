// Times the database side of one terminal request: the post, the polls and the delete, with the
// pause replaced by a completion of the row on a second connection after `polls` polls, so that
// only the engine's work is measured. Run with an empty table and with rows of other requests for
// the same system (left completed by stopped clients, alike in every value), which the own row
// must be told apart from on every poll.
//   bench_terminal_request [--runs N] [--polls N] [--others N]
// PostgreSQL is measured too when SENTARIX_TEST_PG names a server (scripts/pg-scratch).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "status/TerminalRequest.h"
#include "support/TestDatabases.h"

namespace {

const QString kSerial = QStringLiteral("BENCH-001");
const QString kAttributes = QStringLiteral("1234;7;1");

int Option(const QStringList& args, const QString& name, int fallback) {
  const qsizetype i = args.indexOf(name);
  return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

void Measure(Dialect dialect, int runs, int polls, int others) {
  ScratchDatabase scratch(dialect);
  const Database& db = scratch.Db();
  for (int i = 0; i < others; ++i)
    db.Execute(QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, "
                              "TrmReq_Requesttype, TrmReq_Attributes, TrmReq_Requestcompleted, "
                              "TrmReq_Requestreply) VALUES (?, 3, ?, 1, 1)"),
               {kSerial, kAttributes});
  Database server = scratch.OpenAnother(QStringLiteral("bench_server"));
  Moment now = MakeMoment(2024, 1, 1, 12, 0, 0);
  int pauses = 0;
  const RequestClock clock{[&] { return now; },
                           [&](int ms) {
                             if (++pauses == polls)
                               server.Execute(QStringLiteral(
                                   "UPDATE Terminal_Requests SET TrmReq_Requestcompleted=1, "
                                   "TrmReq_Requestreply=1 WHERE TrmReq_Requestcompleted=0"));
                             now = now.addMSecs(ms);
                           },
                           [] { return false; }};
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    pauses = 0;
    QElapsedTimer timer;
    timer.start();
    const RequestOutcome outcome =
        RunTerminalRequest(db, {kSerial, RequestType::Bypass, kAttributes}, clock);
    ms.push_back(timer.nsecsElapsed() / 1e6);
    if (outcome.reply != 1 || outcome.failure) qFatal("the request did not end with reply 1");
  }
  server.Close();
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  std::printf(
      "%-8s %4d other rows, %d polls: mean %.2f ms, median %.2f ms, worst %.2f ms (%d runs)\n",
      qPrintable(EngineName(dialect)), others, polls, sum / ms.size(), ms[ms.size() / 2], ms.back(),
      runs);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int runs = Option(args, QStringLiteral("--runs"), 200);
  const int polls = Option(args, QStringLiteral("--polls"), 3);
  const int others = Option(args, QStringLiteral("--others"), 200);
  for (Dialect d : TestEngines())
    for (int o : {0, others}) Measure(d, runs, polls, o);
  return 0;
}
