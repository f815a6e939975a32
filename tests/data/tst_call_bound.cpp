// No database call holds the program without end: a frozen PostgreSQL backend, or a row another
// session keeps locked, ends in a DbError within the bound, and the connection can be opened
// again once the server answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>

#include "app/DatabaseCall.h"
#include "data/SharedConnection.h"
#include "status/TerminalRequest.h"
#include "support/FrozenProcess.h"
#include "support/SharedFailure.h"
#include "support/TestDatabases.h"

namespace {

// A short bound, so that the test does not wait the program's 15 s; the mechanism is the same.
constexpr int kTestBoundMs = 3000;

ConnectionForm BoundForm(const ScratchDatabase& scratch, const QString& application) {
  return NamedBoundForm(scratch.Form(), application, kTestBoundMs);
}

}  // namespace

#define REQUIRE_PG()                                                                         \
  do {                                                                                       \
    if (qEnvironmentVariableIsEmpty("SENTARIX_TEST_PG")) {                                   \
      if (!qEnvironmentVariableIsEmpty("SENTARIX_REQUIRE_PG"))                               \
        QFAIL("SENTARIX_REQUIRE_PG is set but SENTARIX_TEST_PG names no PostgreSQL server"); \
      QSKIP("needs a PostgreSQL server (SENTARIX_TEST_PG)");                                 \
    }                                                                                        \
  } while (false)

class TestCallBound : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { SharedConnection::Close(); }

  // A server that accepts the connection and never answers: the connect ends within the bound.
  void connectToAServerThatNeverAnswers() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Never accepted: the kernel completes the handshake and keeps what the client sends.
    QCOMPARE(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    QString password;
    ConnectionForm form = PostgresForm(
        QStringLiteral("host=127.0.0.1 port=%1 dbname=x user=y").arg(ntohs(address.sin_port)),
        &password);
    form.callBoundMs = kTestBoundMs;
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY_THROWS_EXCEPTION(DbError, Database::Open(form, password, QStringLiteral("silent")));
    ::close(listener);
    QVERIFY2(elapsed.elapsed() < 2 * kTestBoundMs, qPrintable(QString::number(elapsed.elapsed())));
  }

  // SQLite keeps its own bound: a lock another connection holds ends the call after the busy
  // time-out.
  void sqliteLockEndsWithinTheBound() {
    ScratchDatabase scratch(Dialect::Sqlite);
    SharedConnection::OpenForm(scratch.Form(), QString());
    Database other = scratch.OpenAnother(QStringLiteral("other"));
    other.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(FailureOf([](const Database& db) {
      db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
    }));
    QVERIFY2(elapsed.elapsed() < kDatabaseCallBoundMs,
             qPrintable(QString::number(elapsed.elapsed())));
    other.Rollback();
    other.Close();
    QVERIFY(!RunOnDatabase([](const Database& db) {
      return db.Exists(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
    }));
  }

  void serverSideTimeOutsAreSet() {
    REQUIRE_PG();
    ScratchDatabase scratch(Dialect::Postgres);
    Database db = Database::Open(BoundForm(scratch, QStringLiteral("settings")), scratch.Password(),
                                 QStringLiteral("bounded"));
    // Both end before the bound, a lock wait first.
    QCOMPARE(db.SelectRows(QStringLiteral("SHOW statement_timeout")).Text(0, 0),
             QStringLiteral("2400ms"));
    QCOMPARE(db.SelectRows(QStringLiteral("SHOW lock_timeout")).Text(0, 0),
             QStringLiteral("1800ms"));
    db.Close();
    // The program's own connection carries the program's bound.
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    QCOMPARE(RunOnDatabase([](const Database& db) {
               return db.SelectRows(QStringLiteral("SHOW statement_timeout")).Text(0, 0);
             }),
             QStringLiteral("12s"));
  }

  void frozenBackendEndsWithinTheBound_data() {
    QTest::addColumn<QString>("call");
    QTest::newRow("reading rows") << "rows";
    QTest::newRow("walking a query") << "query";
    QTest::newRow("writing") << "write";
  }
  void frozenBackendEndsWithinTheBound() {
    REQUIRE_PG();
    QFETCH(QString, call);
    ScratchDatabase scratch(Dialect::Postgres);
    scratch.Db().Execute(
        QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, "
                       "SyI_Locationnumber, SyI_Used) VALUES ('S1', 1, 1)"));
    const QString application = QStringLiteral("frozen_") + call;
    SharedConnection::OpenForm(BoundForm(scratch, application), scratch.Password());
    QVERIFY(
        RunOnDatabase([](const Database& db) { return db.Exists(QStringLiteral("SELECT 1")); }));
    const qint64 backend = BackendOf(scratch.Db(), application);
    QVERIFY(backend > 0);

    QElapsedTimer elapsed;
    {
      FrozenProcess frozen(backend);
      QVERIFY(frozen.Stopped());
      elapsed.start();
      const std::optional<DbError> failure = FailureOf([&](const Database& db) {
        if (call == u"rows") {
          db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
        } else if (call == u"query") {
          Query q = db.Select(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
          while (q.Next()) {
          }
        } else {
          db.Execute(QStringLiteral("UPDATE Systems_Info SET SyI_Used = 1"));
        }
      });
      QVERIFY2(failure, "a call on a frozen server must fail");
      QVERIFY2(failure->Description().contains(u"did not answer within 3 s"),
               qPrintable(failure->Description()));
    }
    // Cut off by the bound, not by anything earlier, and not long after it.
    QVERIFY2(elapsed.elapsed() >= kTestBoundMs - 100,
             qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY2(elapsed.elapsed() < 2 * kTestBoundMs, qPrintable(QString::number(elapsed.elapsed())));

    // The server answers again: a new connection serves as before.
    SharedConnection::Reopen();
    QVERIFY(RunOnDatabase([](const Database& db) {
      return db.Exists(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
    }));
  }

  // A request row another session keeps locked: the command's write waits for it no longer than
  // the bound, and the connection stays usable.
  void lockedRowEndsWithinTheBound() {
    REQUIRE_PG();
    ScratchDatabase scratch(Dialect::Postgres);
    scratch.Db().Execute(
        QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, "
                       "TrmReq_Requesttype, TrmReq_Attributes, TrmReq_Requestcompleted, "
                       "TrmReq_Requestreply) VALUES ('S1', 2, '1234;1', 0, 0)"));
    Database other = scratch.OpenAnother(QStringLiteral("other"));
    other.Begin();
    other.Execute(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestreply = 0"));

    SharedConnection::OpenForm(BoundForm(scratch, QStringLiteral("locked")), scratch.Password());
    const auto deleteRow = [](const Database& db) {
      return db.Execute(
          QStringLiteral("DELETE FROM Terminal_Requests WHERE TrmReq_SyI_Serialnumber = ?"),
          {QStringLiteral("S1")});
    };
    QElapsedTimer elapsed;
    elapsed.start();
    const std::optional<DbError> failure = FailureOf(deleteRow);
    QVERIFY2(failure, "a write on a locked row must not wait without end");
    QVERIFY2(failure->Description().contains(u"lock timeout"), qPrintable(failure->Description()));
    QVERIFY2(elapsed.elapsed() < kTestBoundMs, qPrintable(QString::number(elapsed.elapsed())));
    other.Rollback();
    other.Close();
    // The server ended the statement itself: the same connection goes on.
    QCOMPARE(RunOnDatabase(deleteRow), qint64(1));
  }

  // The server keeps the command's own request row locked (its update never committed): the
  // command's delete waits no longer than the bound, and the operator is told the row stayed.
  void commandOnALockedRequestRow() {
    REQUIRE_PG();
    ScratchDatabase scratch(Dialect::Postgres);
    scratch.Db().Execute(
        QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, "
                       "SyI_Locationnumber, SyI_Used, SyI_Online) "
                       "VALUES ('S1', 1, 1, 1)"));
    Database server = scratch.OpenAnother(QStringLiteral("server"));
    SharedConnection::OpenForm(BoundForm(scratch, QStringLiteral("command")), scratch.Password());
    Moment now = MakeMoment(2026, 1, 1);
    bool locked = false;
    const RequestClock clock{
        [&] { return now; },
        [&](int ms) {
          if (!locked) {
            server.Begin();
            server.Execute(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestreply = 0"));
            locked = true;
          }
          now = now.addMSecs(ms);
        },
        [] { return false; }};
    QElapsedTimer elapsed;
    elapsed.start();
    const RequestOutcome outcome = RunTerminalRequest(
        &SharedConnection::Run, {QStringLiteral("S1"), RequestType::Relay, u"1234;1"_qs}, clock);
    QVERIFY2(elapsed.elapsed() < 2 * kTestBoundMs, qPrintable(QString::number(elapsed.elapsed())));
    server.Rollback();
    server.Close();
    QVERIFY(outcome.timedOut);
    QVERIFY(outcome.rowLeft);
    QVERIFY(outcome.failure);
    QCOMPARE(outcome.failedAt, RequestStage::Deleting);
    QVERIFY2(outcome.failure->Description().contains(u"lock timeout"),
             qPrintable(outcome.failure->Description()));
  }
};

QTEST_GUILESS_MAIN(TestCallBound)
#include "tst_call_bound.moc"
