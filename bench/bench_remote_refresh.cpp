// The windows over a slow line: a relay of its own holds every chunk for 25 ms each way in front
// of the test PostgreSQL server (SENTARIX_TEST_PG, see scripts/pg-scratch).
//  - status: for a 4-point and a 20-point system, the statements the client sends per refresh,
//    the round trips the relay saw and the refresh's wall time; then, for the shared connection
//    reached the way the windows reach it, the longest gap between two ticks of a 10 ms timer on
//    this thread while 10 refreshes run;
//  - frozen: the main window's refresh while the server process of the program's connection is
//    stopped (SIGSTOP) for 20 s, what the window shows, and the refresh after it goes on;
//  - records: "ΟΛΟΙ" of a year of one-minute records (525,600) in the records window;
//  - events: "ΟΛΟΙ" of a year of 100,000 events in the event log window;
//  - messages: the archive of 200,000 handled messages in the messages window.
// For each window case: the wall time, the statements and round trips, and the longest gap between
// two ticks of a 10 ms timer on the window thread, from the choice to the rows painted.
//   bench_remote_refresh [--delay MS] [--runs N] [--only status|frozen|records|events|messages]
//                        [--freeze-s N]
// Runs on the offscreen platform unless another is named.
#include <signal.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "DelayProxy.h"
#include "EventBenchData.h"
#include "MessageBenchData.h"
#include "RecordsBenchData.h"
#include "StatusBenchData.h"
#include "app/DatabaseCall.h"
#include "app/SystemList.h"
#include "data/Database.h"
#include "data/SharedConnection.h"
#include "events/EventList.h"
#include "events/Eventsfrm.h"
#include "messages/MessageListBox.h"
#include "messages/Msgsfrm.h"
#include "records/RecordsModel.h"
#include "records/RecordsState.h"
#include "records/RecordsTexts.h"
#include "records/Recordsfrm.h"
#include "status/Mainfrm.h"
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
    if (--left == 0) QCoreApplication::exit(0);
  });
  refresher.start();
  QCoreApplication::exec();
  return longest / 1e6;
}

// The longest gap between two ticks of a 10 ms timer on this thread, for as long as it lives.
class TickWatch {
 public:
  TickWatch() {
    clock_.start();
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      if (last_) longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    timer_.start();
  }
  double LongestMs() const { return longest_ / 1e6; }

 private:
  QElapsedTimer clock_;
  QTimer timer_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

struct WindowFigures {
  double wallMs = 0;
  qint64 statements = 0;
  qint64 roundTrips = 0;
  double longestGapMs = 0;
};

qint64 SharedStatements() {
  return RunOnDatabase([](const Database& db) { return db.StatementsSent(); });
}

// Runs `action` from the event loop, as a click runs, with the ticks watched from a little before
// it to a little after, so that what the loop does once it has returned (the paint it asked for)
// counts too; the wall time is the action's alone.
// `settleMs` keeps the loop running after it.
WindowFigures MeasureInLoop(const DelayProxy& proxy, const std::function<void()>& action,
                            int settleMs = 100) {
  WindowFigures f;
  const qint64 sentBefore = SharedStatements();
  const qint64 tripsBefore = proxy.RoundTrips();
  {
    TickWatch ticks;
    QTimer::singleShot(50, [&] {
      QElapsedTimer wall;
      wall.start();
      action();
      f.wallMs = wall.nsecsElapsed() / 1e6;
      // Not quit(), which asks every window to close.
      QTimer::singleShot(settleMs, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    f.longestGapMs = ticks.LongestMs();
  }
  f.roundTrips = proxy.RoundTrips() - tripsBefore;
  f.statements = SharedStatements() - sentBefore;
  return f;
}

void PrintWindow(const char* what, const WindowFigures& f, const QString& shown) {
  // A connection opened again meanwhile counts from 0.
  const QString statements = f.statements < 0
                                 ? QStringLiteral("  - statements (reopened)")
                                 : QStringLiteral("%1 statements").arg(f.statements, 3);
  std::printf("  %-34s wall %7.0f ms, %s, %4lld round trips, longest gap %4.0f ms%s; %s\n", what,
              f.wallMs, qPrintable(statements), static_cast<long long>(f.roundTrips),
              f.longestGapMs, f.longestGapMs > 50 ? " (over 50 ms)" : "", qPrintable(shown));
}

// What the main window's line for a failed refresh says, if it is shown.
QString ErrorLineOf(const Mainfrm& w) {
  return w.ErrorLine()->isVisibleTo(&w)
             ? QStringLiteral("error line \"%1\"").arg(w.ErrorLine()->text())
             : QStringLiteral("no error line");
}

// The database of `scratch` reached through a relay, as the windows reach it; closed at the end.
class SharedThroughRelay {
 public:
  SharedThroughRelay(const ScratchDatabase& scratch, int delayMs)
      : proxy_(scratch.Form().hostName.toStdString(), scratch.Form().port, delayMs) {
    SharedConnection::OpenForm(ThroughProxy(scratch.Form(), proxy_), scratch.Password());
  }
  ~SharedThroughRelay() { SharedConnection::Close(); }
  SharedThroughRelay(const SharedThroughRelay&) = delete;
  SharedThroughRelay& operator=(const SharedThroughRelay&) = delete;
  const DelayProxy& Proxy() const { return proxy_; }

 private:
  DelayProxy proxy_;
};

void MeasureFrozen(int delayMs, int freezeS) {
  ScratchDatabase scratch(Dialect::Postgres);
  StatusBenchSystems shape;
  FillStatusBenchSystems(scratch.Db(), shape);
  SharedThroughRelay line(scratch, delayMs);
  SystemSerials serials;
  Mainfrm w(serials);
  w.show();
  w.FillSystemSelector(-1, SystemsOffered::Each);
  w.SystemSelect()->setCurrentIndex(int(serials.list.indexOf(shape.serial)));
  QApplication::processEvents();
  const qint64 backend = RunOnDatabase([](const Database& db) {
    return *db.SelectRows(QStringLiteral("SELECT pg_backend_pid()")).Int(0, 0);
  });
  std::printf("frozen server (%d ms each way; backend %lld stopped for %d s during a refresh):\n",
              delayMs, static_cast<long long>(backend), freezeS);
  const WindowFigures before = MeasureInLoop(line.Proxy(), [&] { w.RefreshStatus(); });
  PrintWindow("refresh before", before, ErrorLineOf(w));
  std::thread thaw;
  const WindowFigures frozen = MeasureInLoop(
      line.Proxy(),
      [&] {
        ::kill(pid_t(backend), SIGSTOP);
        thaw = std::thread([backend, freezeS] {
          std::this_thread::sleep_for(std::chrono::seconds(freezeS));
          ::kill(pid_t(backend), SIGCONT);
        });
        w.RefreshStatus();
      },
      0);
  PrintWindow("refresh on the stopped server", frozen,
              ErrorLineOf(w) + (w.isEnabled() ? QStringLiteral(", window enabled")
                                              : QStringLiteral(", window disabled")));
  // The window, idle, until the server goes on.
  const int restMs = std::max(0, freezeS * 1000 - int(frozen.wallMs)) + 200;
  const WindowFigures idle = MeasureInLoop(
      line.Proxy(), [] {}, restMs);
  thaw.join();
  std::printf("  %-34s longest gap %4.0f ms over %d ms\n", "idle until the server goes on",
              idle.longestGapMs, restMs);
  const WindowFigures after = MeasureInLoop(line.Proxy(), [&] { w.RefreshStatus(); });
  PrintWindow("next refresh, server going on", after,
              ErrorLineOf(w) + QStringLiteral(", Label6 \"%1\", status \"%2\"")
                                   .arg(w.Label6()->text(), w.Systemstatus()->text()));
}

// Fills the database on the server directly (not over the line), then has it analysed.
void Fill(const ScratchDatabase& scratch, const char* what, int count,
          const std::function<void()>& fill) {
  QElapsedTimer timer;
  timer.start();
  fill();
  scratch.Db().Execute(QStringLiteral("ANALYZE"));
  std::printf("  (%d %s filled in %.1f s, on the server directly)\n", count, what,
              timer.nsecsElapsed() / 1e9);
}

void MeasureRecords(int delayMs, int rows) {
  ScratchDatabase scratch(Dialect::Postgres);
  Fill(scratch, "records", rows, [&] { recordsbench::FillPostgres(scratch.Db(), rows); });
  SharedThroughRelay line(scratch, delayMs);
  RecordsState records;
  SystemSerials serials;
  Recordsfrm w(serials, records);
  w.resize(1000, 720);
  w.show();
  w.FillSystemSelector(-1, SystemsOffered::Each);
  // An empty year first, then "ΟΛΟΙ" chosen for it, so that the choice of the year reads the rows.
  w.YearSelect()->setCurrentIndex(recordsbench::kYear - 2000 + 1);
  {
    const QSignalBlocker block(w.MonthSelect());
    w.MonthSelect()->setCurrentIndex(RecordsTexts::kWholeYearIndex);
  }
  QApplication::processEvents();
  const WindowFigures f = MeasureInLoop(
      line.Proxy(), [&] { w.YearSelect()->setCurrentIndex(recordsbench::kYear - 2000); });
  PrintWindow("records, \"ΟΛΟΙ\" of a year", f,
              QStringLiteral("%1 rows listed").arg(w.Model()->rowCount()));
}

void MeasureEvents(int delayMs, int events) {
  ScratchDatabase scratch(Dialect::Postgres);
  Fill(scratch, "events", events, [&] { eventbench::Fill(scratch.Db(), events, 0); });
  SharedThroughRelay line(scratch, delayMs);
  SystemSerials serials;
  Eventsfrm w(serials);
  w.show();
  w.MonthSelect()->setCurrentIndex(0);
  w.YearSelect()->setCurrentIndex(eventbench::kYear - kFirstYear);
  w.FillSystemSelector(0, SystemsOffered::Each);
  w.SystemSelect()->setCurrentIndex(int(serials.list.indexOf(eventbench::kSerial)));
  w.Option1(1)->click();
  w.Option2(2)->click();
  QApplication::processEvents();
  const WindowFigures f =
      MeasureInLoop(line.Proxy(), [&] { w.MonthSelect()->setCurrentIndex(kWholeYearIndex); });
  PrintWindow("event log, \"ΟΛΟΙ\" of a year", f,
              QStringLiteral("%1 rows listed").arg(w.Grid()->model()->rowCount()));
}

void MeasureMessages(int delayMs, int messages) {
  ScratchDatabase scratch(Dialect::Postgres);
  Fill(scratch, "messages", messages, [&] { messagebench::Fill(scratch.Db(), messages); });
  SharedThroughRelay line(scratch, delayMs);
  SystemSerials serials;
  Msgsfrm w(serials);
  w.show();
  w.ShowNewMessages();
  QApplication::processEvents();
  const WindowFigures f = MeasureInLoop(line.Proxy(), [&] { w.Command5()->click(); });
  PrintWindow("messages, the archive", f,
              QStringLiteral("%1 lines shown").arg(w.Text1()->LineCount()));
}

void MeasureStatus(int delayMs, int runs) {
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
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Each figure as it comes: the whole run takes minutes.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int delayMs = 25;
  int runs = 10;
  int freezeS = 20;
  QString only;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == u"--delay") delayMs = std::max(0, args[i + 1].toInt());
    if (args[i] == u"--runs") runs = std::max(1, args[i + 1].toInt());
    if (args[i] == u"--only") only = args[i + 1];
    if (args[i] == u"--freeze-s") freezeS = std::max(1, args[i + 1].toInt());
  }
  const auto wanted = [&only](const char* what) {
    return only.isEmpty() || only == QLatin1String(what);
  };
  if (!TestEngines().contains(Dialect::Postgres)) {
    std::printf("not measured: SENTARIX_TEST_PG names no server\n");
    return 0;
  }
  try {
    if (wanted("status")) MeasureStatus(delayMs, runs);
    if (wanted("frozen")) MeasureFrozen(delayMs, freezeS);
    if (wanted("records") || wanted("events") || wanted("messages"))
      std::printf("the windows, %d ms each way:\n", delayMs);
    if (wanted("records")) MeasureRecords(delayMs, 525600);
    if (wanted("events")) MeasureEvents(delayMs, 100000);
    if (wanted("messages")) MeasureMessages(delayMs, 200000);
  } catch (const DbError& e) {
    std::fprintf(stderr, "database error %d: %s\n", e.Number(), e.what());
    return 1;
  }
  return 0;
}
