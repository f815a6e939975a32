// The two programs as they are started: their options, their exit codes, and the stand-in
// sharing a SQLite file with a client for a while.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>

#include "SimFixture.h"
#include "data/SchemaScripts.h"
#include "support/TestDatabases.h"

namespace {

// What a test needs of a finished program. An exit code of -1 stands for a program that did not
// exit normally, such as one that crashed.
struct Run {
  int exitCode = -1;
  QString errors;
};

// Runs the program to its end, waiting up to two minutes, and keeps only its standard error, where
// the tests look for the reasons of a refusal.
Run Start(const char* program, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLocal8Bit(program), arguments);
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardError())};
}

// Creates the full schema and then drops one table, so that this table is all the file lacks; an
// empty name drops none. The connection is closed before the path is returned, leaving the file to
// the program under test.
QString SqliteFileWithout(const QString& dir, const QString& table) {
  const QString path = dir + u"/network.db"_qs;
  Database db = Database::Open(SqliteForm(path, SqliteOpen::Create), QString(), u"fixture"_qs);
  db.ExecuteScript(SchemaScript(Dialect::Sqlite));
  if (!table.isEmpty()) db.Execute(QStringLiteral("DROP TABLE %1").arg(table));
  db.Close();
  return path;
}

}  // namespace

class TestToolPrograms : public QObject {
  Q_OBJECT

 private slots:
  // The file holds four bytes that are no database. After the refusal its size must still be 4;
  // with --force the same path must hold a generated network, looked up by a serial with an
  // apostrophe in it.
  void theGeneratorReplacesAFileOnlyWhenForced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"demo.db"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    Run refused = Start(DEMO_DB, {u"--db"_qs, path, u"--small"_qs});
    QVERIFY(refused.exitCode != 0);
    QVERIFY2(refused.errors.contains(u"--force"), qPrintable(refused.errors));
    QCOMPARE(QFile(path).size(), qint64(4));

    QCOMPARE(Start(DEMO_DB, {u"--db"_qs, path, u"--small"_qs, u"--force"_qs, u"--seed"_qs, u"3"_qs})
                 .exitCode,
             0);
    Database db = Database::Open(SqliteForm(path), QString(), u"generated"_qs);
    QVERIFY(db.Exists(QStringLiteral("SELECT 1 FROM Systems_Info WHERE SyI_Serialnumber=?"),
                      {u"SX-0'7"_qs}));
    db.Close();

    // Mistakes in the options exit with 2: a seed that is no number, and two databases named at
    // once.
    QCOMPARE(Start(DEMO_DB, {u"--db"_qs, path, u"--seed"_qs, u"x"_qs}).exitCode, 2);
    QCOMPARE(Start(DEMO_DB, {u"--db"_qs, path, u"--pg"_qs, u"dbname=x"_qs}).exitCode, 2);
  }

  void theStandInRefusesADatabaseWithoutItsTables() {
    QTemporaryDir dir;
    const Run missing =
        Start(SERVER_SIM,
              {u"--db"_qs, SqliteFileWithout(dir.path(), u"Terminal_Requests"_qs), u"--once"_qs});
    QVERIFY(missing.exitCode != 0);
    QVERIFY2(missing.errors.contains(u"Terminal_Requests"), qPrintable(missing.errors));
    const Run noFile = Start(SERVER_SIM, {u"--db"_qs, dir.filePath(u"none.db"_qs), u"--once"_qs});
    QVERIFY(noFile.exitCode != 0);
    // Opening a missing SQLite file can create it, so a refusal must also leave no empty file
    // behind.
    QVERIFY(!QFile::exists(dir.filePath(u"none.db"_qs)));
    QCOMPARE(Start(SERVER_SIM, {u"--db"_qs, dir.filePath(u"none.db"_qs), u"--code"_qs, u"12"_qs})
                 .exitCode,
             2);
  }

  // A client posting requests, reading them back and deleting them from its own connection,
  // while the stand-in ticks every 20 ms and polls twice a second: nothing lost, nothing locked.
  void sharesItsFileWithAClient() {
    ScratchDatabase scratch(Dialect::Sqlite);
    const Moment now = CurrentMoment();
    for (int i = 0; i < 10; ++i)
      AddSimSystem(scratch.Db(), QStringLiteral("SX-%1").arg(i), 1, u"SENTARIX-2E"_qs, u"2.05"_qs,
                   true, 0, 0, now);
    QProcess sim;
    sim.start(QString::fromLocal8Bit(SERVER_SIM),
              {u"--db"_qs, scratch.Location(), u"--interval-ms"_qs, u"20"_qs,
               u"--reply-delay-ms"_qs, u"0"_qs, u"--seed"_qs, u"1"_qs});
    QVERIFY(sim.waitForStarted());

    Database client = scratch.OpenAnother(u"client"_qs);
    constexpr int kRequests = 200;
    std::map<QString, int> pending;  // serial -> the relay state asked for
    int posted = 0, answered = 0;
    QElapsedTimer timer;
    timer.start();
    try {
      // The time limit turns a lost answer into a failed count below instead of an endless loop.
      while (answered < kRequests && timer.elapsed() < 120000) {
        for (int i = 0; i < 10 && posted < kRequests; ++i) {
          const QString serial = QStringLiteral("SX-%1").arg(i);
          // One open request per system at most: the rows are read back and deleted by serial
          // alone, so a second one would break the count of 1 checked below.
          if (pending.count(serial)) continue;
          // Changes with every ten requests posted: 0 to 9 ask for relay state 0, 10 to 19 for 1,
          // 20 to 29 for 0 again.
          const int state = (posted / 10) % 2;
          client.Execute(
              QStringLiteral(
                  "INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, TrmReq_Requesttype, "
                  "TrmReq_Attributes, TrmReq_Requestcompleted, TrmReq_Requestreply) VALUES (?, 2, "
                  "?, 0, 0)"),
              {serial, QStringLiteral("1234;%1").arg(state)});
          pending[serial] = state;
          ++posted;
        }
        QThread::msleep(50);
        for (auto it = pending.begin(); it != pending.end();) {
          Rows row = client.SelectRows(
              QStringLiteral(
                  "SELECT TrmReq_Requestcompleted, TrmReq_Requestreply FROM Terminal_Requests "
                  "WHERE TrmReq_SyI_Serialnumber=?"),
              {it->first});
          QCOMPARE(row.Count(), 1);
          // Still open, so look again in the next round. Once the row reads completed, the relay
          // must already show the state asked for: a client that sees the answer may rely on the
          // change.
          if (*row.Int(0, 0) == 0) {
            ++it;
            continue;
          }
          QCOMPARE(*row.Int(0, 1), 1);
          Rows relay = client.SelectRows(
              QStringLiteral("SELECT SyCC_RelayBcondition FROM Systems_Current_Condition "
                             "WHERE SyCC_SyI_Serialnumber=?"),
              {it->first});
          QCOMPARE(*relay.Int(0, 0), it->second);
          // Exactly one row must go. Only then is the serial taken out of pending, which frees the
          // system for its next request.
          QCOMPARE(
              client.Execute(
                  QStringLiteral("DELETE FROM Terminal_Requests WHERE TrmReq_SyI_Serialnumber=?"),
                  {it->first}),
              qint64(1));
          ++answered;
          it = pending.erase(it);
        }
      }
    } catch (const DbError& e) {
      // A locked database on the client's side would surface here as an exception.
      QFAIL(e.what());
    }
    QCOMPARE(answered, kRequests);
    QVERIFY(!client.Exists(QStringLiteral("SELECT 1 FROM Terminal_Requests")));
    // The ticks ran all along.
    QVERIFY(*client.SelectRows(QStringLiteral("SELECT SyCC_Rtc FROM Systems_Current_Condition"))
                 .DateTime(0, 0) > now);
    client.Close();

    ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
    QVERIFY(sim.waitForFinished(10000));
    // SIGTERM by itself would kill the process and count as a crash, so a normal exit with 0 shows
    // that the program caught it and shut down in order.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    const QString log = QString::fromUtf8(sim.readAllStandardError());
    QVERIFY2(!log.contains(u"locked") && !log.contains(u"warning") && !log.contains(u"error"),
             qPrintable(log.right(2000)));
    // One line in the log for each request: a request answered twice would make the count exceed
    // 200 even if the client noticed nothing.
    QCOMPARE(log.count(u": reply 1 ("), kRequests);
  }
};

QTEST_GUILESS_MAIN(TestToolPrograms)
#include "tst_tool_programs.moc"
