#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/StartUp.h"
#include "client/MainWindows.h"
#include "data/SharedConnection.h"
#include "shell/ShellFixture.h"
#include "status/Mainfrm.h"
#include "support/MessageLog.h"
#include "support/TestDatabases.h"

namespace {

bool CommandsEnabled(Mainfrm* main) {
  return main->Command4()->isEnabled() && main->Command5()->isEnabled() &&
         main->Command7()->isEnabled();
}

bool CommandsDisabled(Mainfrm* main) {
  return !main->Command4()->isEnabled() && !main->Command5()->isEnabled() &&
         !main->Command7()->isEnabled();
}

// Makes the shared connection fail and mends it again, as a lost server or file would.
class Outage {
 public:
  explicit Outage(const ScratchDatabase& scratch) : scratch_(scratch) {
    if (scratch.GetDialect() == Dialect::Postgres) {
      // From the server's own database: a database cannot close its doors to itself.
      QString password;
      const ConnectionForm form = PostgresForm(qEnvironmentVariable("SENTARIX_TEST_PG"), &password);
      admin_ = Database::Open(form, password, QStringLiteral("outage"));
    } else {
      admin_ = scratch.OpenAnother(QStringLiteral("outage"));
    }
  }
  ~Outage() { admin_.Close(); }

  // The database goes away: on PostgreSQL the server drops the connection and refuses new ones;
  // on SQLite the table the refresh reads first disappears.
  void Begin() {
    if (scratch_.GetDialect() == Dialect::Postgres) {
      const QString db = scratch_.Form().databaseName;
      admin_.Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(db));
      admin_.Execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                    "WHERE datname = ? AND pid <> pg_backend_pid()"),
                     {db});
    } else {
      admin_.Execute(QStringLiteral("ALTER TABLE Systems_Info RENAME TO Systems_Info_gone"));
    }
  }
  void End() {
    if (scratch_.GetDialect() == Dialect::Postgres)
      admin_.Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true")
                         .arg(scratch_.Form().databaseName));
    else
      admin_.Execute(QStringLiteral("ALTER TABLE Systems_Info_gone RENAME TO Systems_Info"));
  }

 private:
  const ScratchDatabase& scratch_;
  Database admin_;
};

}  // namespace

class TestLostDatabase : public QObject {
  Q_OBJECT
 private slots:
  void refreshReportsAndRecovers_data() { AddEngineRows(); }
  void refreshReportsAndRecovers() {
    ScratchDatabase scratch(CurrentEngine());
    AddSystem(scratch.Db(), QStringLiteral("S'1"), QStringLiteral("Ένα"), 1);
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    MessageLog log;
    Mainfrm* main = CreateMainWindows();
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    QVERIFY(main->ErrorLine()->isHidden());
    QVERIFY(CommandsEnabled(main));

    Outage outage(scratch);
    outage.Begin();
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY(!main->ErrorLine()->text().isEmpty());
    QVERIFY(CommandsDisabled(main));
    QVERIFY(main->UpdateTimer()->isActive());
    // Still gone: the next tick tries again and keeps reporting.
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY(CommandsDisabled(main));

    outage.End();
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isHidden());
    QVERIFY(CommandsEnabled(main));
    QVERIFY(main->UpdateTimer()->isActive());
    // Never a modal box for a failed periodic read.
    QVERIFY(log.requests.empty());
    SharedConnection::Close();
    delete main;
  }
};

QTEST_MAIN(TestLostDatabase)
#include "tst_lost_database.moc"
