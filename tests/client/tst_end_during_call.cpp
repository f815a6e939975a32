#include <signal.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/AppTexts.h"
#include "app/DatabaseCall.h"
#include "app/Navigator.h"
#include "app/ShellTexts.h"
#include "app/StopSignal.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "data/SharedConnection.h"
#include "records/RecordsFixture.h"
#include "status/Mainfrm.h"
#include "support/MessageLog.h"
#include "support/TestDatabases.h"

using namespace recordsfixture;

// The program ended while a window's read waits on a database that takes minutes over it: the
// records window's read of a records table that is a view of an endless query. Whichever way the
// end comes (the program's loop told to end, the operator's close of the window, SIGTERM from
// outside), the read is cancelled, the loop ends at once, the connection is closed on its own
// thread and the database stays as it was.
// Each case runs in a process of its own, this program started again with the case in the
// environment: the end of a program is for good.

namespace {

constexpr auto kCaseVariable = "SENTARIX_END_CASE";
const QString kSerial = QStringLiteral("S-1");
// Lines of the case's process, read by the test.
constexpr auto kCallWaits = "call waits";
constexpr auto kLoopEnded = "loop ended";
// Long enough for the read to be under way on the server, not only asked for.
constexpr int kWaitBeforeTheEndMs = 300;
// Catches a hang only: the end comes within a second or so.
constexpr int kHangMs = 10000;

enum class End { Exit, Close, Signal };

}  // namespace

Q_DECLARE_METATYPE(End)

namespace {

QString EndName(End end) {
  switch (end) {
    case End::Exit:
      return QStringLiteral("exit");
    case End::Close:
      return QStringLiteral("close");
    case End::Signal:
      return QStringLiteral("sigterm");
  }
  return {};
}

// One system with a point of a few records, whose records table every read waits on.
void MakeHeldDatabase(const Database& db) {
  AddSystem(db, kSerial, QStringLiteral("ΑΠΟΘΗΚΗ"), 1);
  AddPoint(db, kSerial, {.number = 1, .lastPage = 1});
  const Moment now = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < 3; ++i) AddRecord(db, kSerial, 1, i + 1, now.addSecs(-60 * i), 4.5);
  db.Execute(QStringLiteral("ALTER TABLE Records RENAME TO Records_Kept"));
  if (db.GetDialect() == Dialect::Postgres)
    db.Execute(
        QStringLiteral("CREATE VIEW Records AS SELECT * FROM Records_Kept WHERE "
                       "(SELECT 1 FROM pg_sleep(60)) = 1"));
  else
    db.Execute(QStringLiteral(
        "CREATE VIEW Records AS SELECT * FROM Records_Kept WHERE (WITH RECURSIVE n(i) AS "
        "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000000000) SELECT count(*) FROM n) > "
        "0"));
}

// What the database holds, to compare before and after.
QString Contents(const Database& db) {
  QStringList lines;
  for (const QString& table :
       {QStringLiteral("Systems_Info"), QStringLiteral("Sensors_Info"),
        QStringLiteral("Records_Kept"), QStringLiteral("Terminal_Requests")}) {
    const Rows rows = db.SelectRows(QStringLiteral("SELECT * FROM ") + table);
    lines << QStringLiteral("%1: %2 rows").arg(table).arg(rows.Count());
  }
  if (db.GetDialect() == Dialect::Sqlite)
    lines << db.SelectRows(QStringLiteral("PRAGMA integrity_check")).Text(0, 0);
  return lines.join(u'\n');
}

void Say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

// The case's process: the program's windows, wired as the program wires them, on the held
// database; the records window opened from the main window, whose read then waits.
int RunCase(const QStringList& what) {
  const Dialect engine =
      what.value(0) == EngineName(Dialect::Postgres) ? Dialect::Postgres : Dialect::Sqlite;
  const QString end = what.value(1);
  const QString location = what.value(2);
  QString password;
  const ConnectionForm form =
      engine == Dialect::Postgres ? PostgresForm(location, &password) : SqliteForm(location);
  SharedConnection::OpenForm(form, password);
  ApplicationState state;
  Mainfrm* main = CreateMainWindows(state);
  StopSignal stop;
  QObject::connect(&stop, &StopSignal::Raised, [] { Navigator::EndProgram(); });
  // The exit question is answered Yes; every box asked for is told.
  MessageLog log;
  main->FillSystemSelector(-1, SystemsOffered::Each);
  main->show();
  QTimer::singleShot(0, [main] { main->NavigationButton(WindowKind::Records)->click(); });

  QElapsedTimer waiting;
  bool told = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (told) return;
    if (!DatabaseCallInFlight()) {
      waiting.invalidate();
      return;
    }
    if (!waiting.isValid()) waiting.start();
    if (waiting.elapsed() < kWaitBeforeTheEndMs) return;
    told = true;
    Say(QString::fromLatin1(kCallWaits));
    if (end == EndName(End::Exit)) QCoreApplication::exit(0);
    if (end == EndName(End::Close)) Navigator::Shown()->close();
    // SIGTERM comes from the test.
  });
  watch.start(10);
  const int code = QApplication::exec();
  Say(QString::fromLatin1(kLoopEnded));
  // As the program does after its loop.
  SharedConnection::Close();
  Say(QStringLiteral("exit code %1").arg(code));
  Say(QStringLiteral("connection open: %1").arg(SharedConnection::IsOpen() ? u"yes" : u"no"));
  int shown = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) shown += w->isVisible() ? 1 : 0;
  Say(QStringLiteral("windows shown: %1").arg(shown));
  for (const MessageRequest& r : log.requests)
    Say(QStringLiteral("message: ") + r.text.section(u'\r', 0, 0));
  delete main;
  return code;
}

struct CaseRun {
  QStringList lines;
  qint64 endToExitMs = -1;
  int exitCode = -1;
  bool exited = false;
};

// Runs the case in a process of its own; the time runs from the moment the end was asked for.
CaseRun RunCaseProcess(Dialect engine, End end, const QString& location) {
  CaseRun run;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kCaseVariable),
             QStringList{EngineName(engine), EndName(end), location}.join(u'|'));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {});
  if (!child.waitForStarted()) return run;
  QElapsedTimer sinceTheEnd;
  QByteArray out;
  // Start-up and the window's first reads, then the end.
  QElapsedTimer sinceStart;
  sinceStart.start();
  while (!sinceTheEnd.isValid() && sinceStart.elapsed() < 60000) {
    child.waitForReadyRead(100);
    out += child.readAllStandardOutput();
    if (out.contains(kCallWaits)) {
      sinceTheEnd.start();
      if (end == End::Signal) ::kill(pid_t(child.processId()), SIGTERM);
    }
    if (child.state() == QProcess::NotRunning) break;
  }
  if (sinceTheEnd.isValid()) {
    run.exited = child.waitForFinished(kHangMs);
    run.endToExitMs = sinceTheEnd.elapsed();
  }
  if (!run.exited) {
    child.kill();
    child.waitForFinished();
  }
  out += child.readAllStandardOutput();
  run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  for (const QByteArray& line : out.split('\n')) run.lines << QString::fromUtf8(line);
  return run;
}

}  // namespace

class TestEndDuringCall : public QObject {
  Q_OBJECT
 private slots:
  void endDuringAWindowsRead_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<End>("end");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("quiet");
    // Closing the window asks the exit question first; no other box comes on the way out of the
    // program's own end. A loop ended from elsewhere is no end the windows know of: the read's
    // window tells its cancelled read (a box that the ended loop closes at once).
    const QStringList question{QStringLiteral("message: ") +
                               ShellTexts::kExitQuestionStart.toString() + AppTitle() +
                               ShellTexts::kExitQuestionEnd.toString()};
    for (Dialect engine : TestEngines())
      for (End end : {End::Exit, End::Close, End::Signal})
        QTest::newRow(qPrintable(EngineName(engine) + u' ' + EndName(end)))
            << int(engine) << end << (end == End::Close ? question : QStringList())
            << (end != End::Exit);
  }
  void endDuringAWindowsRead() {
    QFETCH(int, engine);
    QFETCH(End, end);
    QFETCH(QStringList, messages);
    QFETCH(bool, quiet);
    ScratchDatabase scratch{Dialect(engine)};
    MakeHeldDatabase(scratch.Db());
    const QString before = Contents(scratch.Db());

    const CaseRun run = RunCaseProcess(Dialect(engine), end, scratch.Location());
    QVERIFY2(run.lines.contains(QString::fromLatin1(kCallWaits)),
             qPrintable(run.lines.join(u'\n')));
    QVERIFY2(
        run.exited,
        qPrintable(
            QStringLiteral("still running %1 ms after the end was asked").arg(run.endToExitMs)));
    qInfo("the program ended %lld ms after the end was asked", run.endToExitMs);
    QVERIFY2(run.lines.contains(QString::fromLatin1(kLoopEnded)),
             qPrintable(run.lines.join(u'\n')));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.lines.contains(QStringLiteral("exit code 0")));
    QVERIFY2(run.lines.contains(QStringLiteral("connection open: no")),
             qPrintable(run.lines.join(u'\n')));
    if (quiet) {
      QVERIFY(run.lines.contains(QStringLiteral("windows shown: 0")));
      QCOMPARE(run.lines.filter(QRegularExpression(QStringLiteral("^message: "))), messages);
    }
    QCOMPARE(Contents(scratch.Db()), before);
  }
};

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsSet(kCaseVariable)) {
    QApplication app(argc, argv);
    return RunCase(qEnvironmentVariable(kCaseVariable).split(u'|'));
  }
  QApplication app(argc, argv);
  TestEndDuringCall test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_end_during_call.moc"
