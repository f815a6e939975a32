// sentarix-demo-db: creates a database holding the demo network.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "common/DatabaseTarget.h"
#include "common/NumberOption.h"
#include "common/ToolError.h"
#include "common/ToolLog.h"
#include "demo-db/DemoGenerator.h"
#include "demo-db/DemoNetwork.h"
#include "demo-db/FreshTarget.h"

namespace {

// Exit status for options that cannot be used; a run that starts and then fails ends with 1.
constexpr int kUsageError = 2;
constexpr int kSmallRecordsDays = 2;

}  // namespace

// Works in two stages. The first turns the command line into a target and generator options and
// returns 2 on a ToolError, before a FreshTarget exists. The second creates the database and
// returns 0 only when every step has succeeded.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("sentarix-demo-db"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Creates a database holding the demo network: systems, points, current conditions, "
      "faults, messages, events and records."));
  parser.addHelpOption();
  AddTargetOptions(parser);
  parser.addOption({QStringLiteral("force"),
                    QStringLiteral("Replace an existing file, or the server's tables in the "
                                   "PostgreSQL database.")});
  parser.addOption({QStringLiteral("seed"),
                    QStringLiteral("Another seed gives other values and another history "
                                   "(default 1)."),
                    QStringLiteral("number")});
  parser.addOption({QStringLiteral("now"),
                    QStringLiteral("The moment the records and events end, "
                                   "\"yyyy-MM-dd HH:mm:ss\" (default: the clock)."),
                    QStringLiteral("moment")});
  parser.addOption({QStringLiteral("records-days"),
                    QStringLiteral("Days of records per point (default 365)."),
                    QStringLiteral("days")});
  parser.addOption({QStringLiteral("systems"),
                    QStringLiteral("A network of this many systems in use, up to %1: the demo's "
                                   "own, then copies of them without events or records.")
                        .arg(kMostDemoSystems),
                    QStringLiteral("count")});
  parser.addOption(
      {QStringLiteral("small"),
       QStringLiteral("A small network for tests: %1 days of records.").arg(kSmallRecordsDays)});
  parser.process(app);

  GeneratorOptions options;
  DatabaseTarget target;
  try {
    if (!parser.positionalArguments().isEmpty())
      throw ToolError(
          QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    target = TargetFromOptions(parser);
    options.seed = NumberOption<quint64>(parser, QStringLiteral("seed"), 1, 0, ~0ull);
    // `--small` only changes the fallback, so an explicit `--records-days` wins: `--small
    // --records-days 30` gives 30 days, `--small` alone gives 2.
    options.recordsDays = static_cast<int>(NumberOption<quint64>(
        parser, QStringLiteral("records-days"),
        parser.isSet(QStringLiteral("small")) ? kSmallRecordsDays : 365, 0, 3660));
    // The fallback 0 lies below the smallest accepted count of 1, so it cannot be confused with a
    // number the user gave.
    options.systems = static_cast<int>(
        NumberOption<quint64>(parser, QStringLiteral("systems"), 0, 1, kMostDemoSystems));
    options.now = CurrentMoment();
    if (parser.isSet(QStringLiteral("now"))) {
      // The result is empty for text that is not a moment, which ends the run as a usage error
      // instead of falling back to the clock.
      const auto now = ParseMomentText(parser.value(QStringLiteral("now")));
      if (!now) throw ToolError(QStringLiteral("--now takes \"yyyy-MM-dd HH:mm:ss\""));
      options.now = *now;
    }
    // Whole seconds only, for the clock as well as for `--now`: 12:00:05.730 becomes 12:00:05.000.
    options.now = options.now.addMSecs(-options.now.time().msec());
  } catch (const ToolError& e) {
    LogError(e.Text());
    return kUsageError;
  }

  try {
    // Started before the target is opened, so the total reported at the end includes preparing it.
    QElapsedTimer timer;
    timer.start();
    PrintProgress(QStringLiteral("creating the demo network in %1").arg(target.Describe()));
    FreshTarget fresh(target,
                      parser.isSet(QStringLiteral("force")) ? InTheWay::Replace : InTheWay::Refuse);
    const GeneratorSummary summary = GenerateDemo(fresh.Db(), options, PrintProgress);
    // Reached only when the whole network was written; an exception from GenerateDemo skips it and
    // `fresh` is destroyed without being completed.
    fresh.Complete();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The rate divides by the time spent on records alone, not by the total: 500000 records in 2 s
    // of a 10 s run show as 250000 rows/s. The floor of 0.001 s keeps a run without records from
    // dividing by zero.
    PrintProgress(QStringLiteral("done in %1 s: %2 systems, %3 points, %4 messages, %5 events, "
                                 "%6 records (%7 rows/s)")
                      .arg(seconds, 0, 'f', 1)
                      .arg(summary.systems)
                      .arg(summary.points)
                      .arg(summary.messages)
                      .arg(summary.events)
                      .arg(summary.records)
                      .arg(qRound64(summary.records / std::max(summary.recordSeconds, 0.001))));
    return 0;
  } catch (const ToolError& e) {
    LogError(e.Text());
  } catch (const DbError& e) {
    LogError(QStringLiteral("database: %1").arg(e.Description()));
  }
  // Both handlers fall through to here after logging.
  return 1;
}
