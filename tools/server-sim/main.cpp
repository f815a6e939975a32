// sentarix-server-sim: plays the server program's part against a database of the network.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include "app/StopSignal.h"
#include "common/SchemaCheck.h"
#include "common/ToolError.h"
#include "common/ToolLog.h"
#include "server-sim/DatabaseLink.h"
#include "server-sim/LiveTicker.h"
#include "server-sim/RequestDesk.h"
#include "server-sim/ServerOptions.h"

namespace {

// Exit status for options that ServerOptionsFrom rejects; a database that cannot be opened or has
// the wrong schema gives 1 instead.
constexpr int kUsageError = 2;
constexpr int kPollMs = 500;
constexpr qint64 kRetryMs = 3000;

}  // namespace

// Checks the options, the connection and the schema in that order, so that no tick or poll touches
// a database that failed a check.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("sentarix-server-sim"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Plays the server program's part: moves the live values, takes records, raises events and "
      "messages, and answers the command requests of the clients."));
  parser.addHelpOption();
  AddServerOptions(parser);
  // Ends the program itself after printing help or on an unknown option, so the code below sees
  // only options the parser knows.
  parser.process(app);
  ServerOptions options;
  try {
    options = ServerOptionsFrom(parser);
  } catch (const ToolError& e) {
    LogError(e.Text());
    return kUsageError;
  }

  DatabaseLink link(options.target, QStringLiteral("sentarix-server-sim"), kRetryMs);
  try {
    link.OpenFirst();
  } catch (const DbError& e) {
    LogError(QStringLiteral("cannot open %1: %2").arg(options.target.Describe(), e.Description()));
    return 1;
  }
  const QStringList problems = SchemaProblems(*link.Get(CurrentMoment()));
  if (!problems.isEmpty()) {
    for (const QString& p : problems) LogError(p);
    LogError(QStringLiteral("%1 is not a database of the network").arg(options.target.Describe()));
    return 1;
  }

  // Handed to both the ticker and the desk, so it is declared before them and destroyed after
  // them.
  BypassBook bypasses;
  LiveTicker ticker(options.config, bypasses, options.seed);
  RequestDesk desk(options.config, bypasses);
  // Read only in the once path. A long run carries on after a DbError and still exits with 0.
  bool failed = false;
  // Gives each piece of work one moment, used for the link, the work and the failure report alike.
  // With no connection the work is dropped, not queued; the next timeout tries again. Only DbError
  // is caught here.
  const auto run = [&](auto&& work) {
    const Moment now = CurrentMoment();
    const Database* db = link.Get(now);
    if (!db) return;
    try {
      work(*db, now);
    } catch (const DbError& e) {
      failed = true;
      link.Failed(e, now);
    }
  };
  const auto tick = [&] {
    run([&](const Database& db, const Moment& now) {
      const TickSummary s = ticker.Tick(db, now);
      // Records alone do not count: a tick with 40 records and no events, messages or
      // notifications logs nothing.
      if (s.events + s.messages + s.notified > 0)
        LogInfo(QStringLiteral("tick: %1 events, %2 new messages, %3 notified, %4 records")
                    .arg(s.events)
                    .arg(s.messages)
                    .arg(s.notified)
                    .arg(s.records));
    });
  };
  const auto poll = [&] {
    run([&](const Database& db, const Moment& now) { desk.Poll(db, now); });
  };

  // Runs before any timer exists. The poll follows even when the tick failed, and a DbError in
  // either gives exit status 1.
  if (options.once) {
    tick();
    poll();
    return failed ? 1 : 0;
  }

  StopSignal stop;
  QObject::connect(&stop, &StopSignal::Raised, &app, [&](int number) {
    LogInfo(QStringLiteral("signal %1: stopping").arg(number));
    app.quit();
  });
  QTimer tickTimer, pollTimer;
  // Both timers fire in the main thread's event loop, so a tick and a poll never overlap and the
  // state they share needs no lock. A slow tick delays the polls.
  QObject::connect(&tickTimer, &QTimer::timeout, &app, tick);
  QObject::connect(&pollTimer, &QTimer::timeout, &app, poll);
  tickTimer.start(static_cast<int>(options.intervalMs));
  pollTimer.start(kPollMs);
  LogInfo(QStringLiteral("serving %1: a step every %2 ms, replies after %3 ms%4")
              .arg(options.target.Describe())
              .arg(options.intervalMs)
              .arg(options.config.replyDelayMs)
              .arg(options.config.neverAnswer ? u", never answering"_qs
                   : options.config.fixedReply
                       ? QStringLiteral(", always reply %1").arg(*options.config.fixedReply)
                       : QString()));
  // A QTimer first fires after a full interval, so without this call the live values would stand
  // still for the first 3000 ms at the default setting.
  tick();
  app.exec();
  LogInfo(QStringLiteral("stopped"));
  return 0;
}
