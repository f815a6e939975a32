// No database call holds the program without end: a frozen PostgreSQL backend, or a row another
// session keeps locked, ends in a DbError within the bound, and the connection can be opened
// again once the server answers.
#include <QElapsedTimer>
#include <QTest>

#include "data/SharedConnection.h"
#include "support/FrozenProcess.h"
#include "support/TestDatabases.h"

namespace {

// A short bound, so that the test does not wait the program's 15 s; the mechanism is the same.
constexpr int kTestBoundMs = 3000;

ConnectionForm BoundForm(const ScratchDatabase& scratch, const QString& application) {
  return NamedBoundForm(scratch.Form(), application, kTestBoundMs);
}

}  // namespace

class TestCallBound : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (qEnvironmentVariableIsEmpty("SENTARIX_TEST_PG")) {
      if (!qEnvironmentVariableIsEmpty("SENTARIX_REQUIRE_PG"))
        QFAIL("SENTARIX_REQUIRE_PG is set but SENTARIX_TEST_PG names no PostgreSQL server");
      QSKIP("needs a PostgreSQL server (SENTARIX_TEST_PG)");
    }
  }
  void cleanup() { SharedConnection::Close(); }

  void serverSideTimeOutsAreSet() {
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
    QCOMPARE(
        SharedConnection::Get().SelectRows(QStringLiteral("SHOW statement_timeout")).Text(0, 0),
        QStringLiteral("12s"));
  }

  void frozenBackendEndsWithinTheBound_data() {
    QTest::addColumn<QString>("call");
    QTest::newRow("reading rows") << "rows";
    QTest::newRow("walking a query") << "query";
    QTest::newRow("writing") << "write";
  }
  void frozenBackendEndsWithinTheBound() {
    QFETCH(QString, call);
    ScratchDatabase scratch(Dialect::Postgres);
    scratch.Db().Execute(
        QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, "
                       "SyI_Locationnumber, SyI_Used) VALUES ('S1', 1, 1)"));
    const QString application = QStringLiteral("frozen_") + call;
    SharedConnection::OpenForm(BoundForm(scratch, application), scratch.Password());
    const Database& db = SharedConnection::Get();
    QVERIFY(db.Exists(QStringLiteral("SELECT 1")));
    const qint64 backend = BackendOf(scratch.Db(), application);
    QVERIFY(backend > 0);

    QElapsedTimer elapsed;
    {
      FrozenProcess frozen(backend);
      QVERIFY(frozen.Stopped());
      elapsed.start();
      try {
        if (call == u"rows") {
          db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
        } else if (call == u"query") {
          Query q = db.Select(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
          while (q.Next()) {
          }
        } else {
          db.Execute(QStringLiteral("UPDATE Systems_Info SET SyI_Used = 1"));
        }
        QFAIL("a call on a frozen server must fail");
      } catch (const DbError& e) {
        QVERIFY2(e.Description().contains(u"did not answer within 3 s"),
                 qPrintable(e.Description()));
      }
    }
    // Cut off by the bound, not by anything earlier, and not long after it.
    QVERIFY2(elapsed.elapsed() >= kTestBoundMs - 100,
             qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY2(elapsed.elapsed() < 2 * kTestBoundMs, qPrintable(QString::number(elapsed.elapsed())));

    // The server answers again: a new connection serves as before.
    SharedConnection::Reopen();
    QVERIFY(
        SharedConnection::Get().Exists(QStringLiteral("SELECT SyI_Serialnumber FROM "
                                                      "Systems_Info")));
  }

  // A request row another session keeps locked: the command's write waits for it no longer than
  // the bound, and the connection stays usable.
  void lockedRowEndsWithinTheBound() {
    ScratchDatabase scratch(Dialect::Postgres);
    scratch.Db().Execute(
        QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, "
                       "TrmReq_Requesttype, TrmReq_Attributes, TrmReq_Requestcompleted, "
                       "TrmReq_Requestreply) VALUES ('S1', 2, '1234;1', 0, 0)"));
    Database other = scratch.OpenAnother(QStringLiteral("other"));
    other.Begin();
    other.Execute(QStringLiteral("UPDATE Terminal_Requests SET TrmReq_Requestreply = 0"));

    SharedConnection::OpenForm(BoundForm(scratch, QStringLiteral("locked")), scratch.Password());
    const Database& db = SharedConnection::Get();
    QElapsedTimer elapsed;
    elapsed.start();
    try {
      db.Execute(QStringLiteral("DELETE FROM Terminal_Requests WHERE TrmReq_SyI_Serialnumber = ?"),
                 {QStringLiteral("S1")});
      QFAIL("a write on a locked row must not wait without end");
    } catch (const DbError& e) {
      QVERIFY2(e.Description().contains(u"lock timeout"), qPrintable(e.Description()));
    }
    QVERIFY2(elapsed.elapsed() < kTestBoundMs, qPrintable(QString::number(elapsed.elapsed())));
    other.Rollback();
    other.Close();
    // The server ended the statement itself: the same connection goes on.
    QCOMPARE(db.Execute(QStringLiteral("DELETE FROM Terminal_Requests WHERE "
                                       "TrmReq_SyI_Serialnumber = ?"),
                        {QStringLiteral("S1")}),
             qint64(1));
  }
};

QTEST_GUILESS_MAIN(TestCallBound)
#include "tst_call_bound.moc"
