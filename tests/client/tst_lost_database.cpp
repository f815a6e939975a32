#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/StartUp.h"
#include "app/SystemList.h"
#include "app/WidgetColours.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SchemaScripts.h"
#include "data/SharedConnection.h"
#include "events/EventListModel.h"
#include "events/EventsFixture.h"
#include "events/Eventsfrm.h"
#include "status/Mainfrm.h"
#include "status/StatusTexts.h"
#include "support/FrozenProcess.h"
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

// A point and a power input with their readings, and the controller's clock.
void AddReadings(const Database& db, const QString& serial) {
  db.Execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                            "SeI_Sensortype, SeI_Sensorname, SeI_Used, SeI_Minlimit, "
                            "SeI_Maxlimit, SeI_Minlimitused, SeI_Maxlimitused) "
                            "VALUES (?, 1, 0, 'ΨΥΓΕΙΟ', 1, 2, 8, 1, 1)"),
             {serial});
  db.Execute(QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, "
                            "SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                            "SeCC_Alarmcondition, SeCC_Notpowered) VALUES (?, 1, 4.5, 0, 0, 0)"),
             {serial});
  db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Info (PmI_SyI_Serialnumber, "
                            "PmI_Powernumber, PmI_Powername, PmI_Used) VALUES (?, 1, NULL, 1)"),
             {serial});
  db.Execute(QStringLiteral("INSERT INTO Powermonitoring_Current_Condit (PmCC_SyI_Serialnumber, "
                            "PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition) "
                            "VALUES (?, 1, 0, 0)"),
             {serial});
  db.Execute(QStringLiteral("UPDATE Systems_Current_Condition SET SyCC_Rtc=? WHERE "
                            "SyCC_SyI_Serialnumber=?"),
             {QStringLiteral("2026-05-04 10:00:00"), serial});
}

// The connection text, the clock, the fault summary and both grids as a good refresh shows them.
bool LooksLive(Mainfrm* main) {
  return main->Label6()->text() == kConnectedText &&
         main->Label6()->palette().color(QPalette::WindowText) == ToQColor(Colours::kGreen) &&
         !main->Systemdatetimelabel()->text().isEmpty() &&
         main->Systemstatus()->text() == kSystemOkText && main->PointsGrid()->rowCount() == 1 &&
         main->PowerGrid()->rowCount() == 1;
}

// Nothing that could be taken for the present state.
bool LooksUnknown(Mainfrm* main) {
  return main->Label6()->text() == kStateUnknownText &&
         main->Label6()->palette().color(QPalette::WindowText) != ToQColor(Colours::kGreen) &&
         main->Systemdatetimelabel()->text().isEmpty() && main->Systemstatus()->text().isEmpty() &&
         main->PointsGrid()->rowCount() == 0 && main->PowerGrid()->rowCount() == 0;
}

// Makes the shared connection fail and mends it again, as a lost server or file would.
class Outage {
 public:
  // On SQLite the tables that disappear: the one the refresh reads first unless told.
  explicit Outage(const ScratchDatabase& scratch,
                  QStringList sqliteTables = {QStringLiteral("Systems_Info")})
      : scratch_(scratch), sqliteTables_(std::move(sqliteTables)) {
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
  // on SQLite the tables disappear.
  void Begin() {
    if (scratch_.GetDialect() == Dialect::Postgres) {
      const QString db = scratch_.Form().databaseName;
      admin_.Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(db));
      admin_.Execute(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                    "WHERE datname = ? AND pid <> pg_backend_pid()"),
                     {db});
    } else {
      for (const QString& table : sqliteTables_)
        admin_.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(table));
    }
  }
  void End() {
    if (scratch_.GetDialect() == Dialect::Postgres)
      admin_.Execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true")
                         .arg(scratch_.Form().databaseName));
    else
      for (const QString& table : sqliteTables_)
        admin_.Execute(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(table));
  }

 private:
  const ScratchDatabase& scratch_;
  QStringList sqliteTables_;
  Database admin_;
};

}  // namespace

class TestLostDatabase : public QObject {
  Q_OBJECT
  ApplicationState state_;
 private slots:
  void refreshReportsAndRecovers_data() { AddEngineRows(); }
  void refreshReportsAndRecovers() {
    ScratchDatabase scratch(CurrentEngine());
    AddSystem(scratch.Db(), QStringLiteral("S'1"), QStringLiteral("Ένα"), 1);
    AddReadings(scratch.Db(), QStringLiteral("S'1"));
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    MessageLog log;
    Mainfrm* main = CreateMainWindows(state_);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    QVERIFY(main->ErrorLine()->isHidden());
    QVERIFY(CommandsEnabled(main));
    QVERIFY(LooksLive(main));

    Outage outage(scratch);
    outage.Begin();
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY(!main->ErrorLine()->text().isEmpty());
    QVERIFY(CommandsDisabled(main));
    QVERIFY(LooksUnknown(main));
    QVERIFY(main->UpdateTimer()->isActive());
    // Still gone: the next tick tries again and keeps reporting.
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY(CommandsDisabled(main));
    QVERIFY(LooksUnknown(main));

    outage.End();
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isHidden());
    QVERIFY(CommandsEnabled(main));
    QVERIFY(LooksLive(main));
    QVERIFY(main->UpdateTimer()->isActive());
    // Never a modal box for a failed periodic read.
    QVERIFY(log.requests.empty());
    SharedConnection::Close();
    delete main;
  }

  // A database that lacks a table or a column the window reads, from the start: no box, the
  // error line and nothing that looks current, tried again at every tick until it reads.
  // The event log on screen while the connection is lost: its list, read on the lost connection,
  // comes back by itself once the hidden main window's refresh has opened the connection again;
  // no operator action, and no further box after the one for the failed read, not even when a
  // reopening comes before the tables do. A failed read of the system's sources, or of the
  // systems of the selector, is made again the same way.
  void eventListReadAgainAfterReconnect_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("lost");
    for (const Dialect engine : TestEngines())
      for (const char* lost : {"list", "sources", "systems"})
        QTest::addRow("%s, the %s lost", qPrintable(EngineName(engine)), lost)
            << int(engine) << QString::fromLatin1(lost);
  }
  void eventListReadAgainAfterReconnect() {
    QFETCH(QString, lost);
    ScratchDatabase scratch(CurrentEngine());
    const QString serial = QStringLiteral("S1");
    AddSystem(scratch.Db(), serial, QStringLiteral("ΑΠΟΘΗΚΗ"), 1);
    AddSystem(scratch.Db(), QStringLiteral("S2"), QStringLiteral("ΓΡΑΦΕΙΟ"), 2);
    AddReadings(scratch.Db(), serial);
    // Both systems have written events.
    scratch.Db().Execute(
        QStringLiteral("UPDATE Systems_Info SET SyI_EventsTable_Pagebyteswritt=100, "
                       "SyI_EventsTable_Lastpagesn=1"));
    const QDate today = CurrentMoment().date();
    constexpr int kUnread = 3;
    for (int i = 1; i <= kUnread; ++i)
      events_fixture::AddEvent(scratch.Db(), serial,
                               {i, MakeMoment(today.year(), today.month(), 1, i, 0), 1, 1, 9.5});
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    MessageLog log;
    std::unique_ptr<Mainfrm> main(CreateMainWindows(state_));
    main->FillSystemSelector(-1, SystemsOffered::Each);
    Eventsfrm events(state_.serials);
    events.show();
    events.FillSystemSelector(0, SystemsOffered::EachAndAll);
    QCOMPARE(events.Model()->rowCount(), kUnread);
    // The other system, without events, until the connection is lost.
    if (lost == u"sources") events.SystemSelect()->setCurrentIndex(1);

    Outage outage(scratch, {QStringLiteral("Systems_Info"), QStringLiteral("Events_1"),
                            QStringLiteral("Sensors_Info")});
    outage.Begin();
    if (lost == u"list") events.RefreshEventList();
    if (lost == u"sources") events.SystemSelect()->setCurrentIndex(0);
    if (lost == u"systems") events.FillSystemSelector(0, SystemsOffered::EachAndAll);
    if (lost == u"systems")
      QCOMPARE(events.SystemSelect()->count(), 0);
    else
      QCOMPARE(events.Model()->rowCount(), 0);
    QCOMPARE(log.requests.size(), size_t(1));
    // The main window's ticks, hidden behind the event log: the first finds the connection
    // lost, the next ones open it again.
    main->RefreshStatus();
    main->RefreshStatus();
    QApplication::processEvents();
    if (lost == u"systems")
      QCOMPARE(events.SystemSelect()->count(), 0);
    else
      QCOMPARE(events.Model()->rowCount(), 0);
    outage.End();
    main->RefreshStatus();
    QVERIFY(LooksLive(main.get()));
    QTRY_COMPARE(events.SystemSelect()->count(), 3);
    QTRY_COMPARE(events.Model()->rowCount(), kUnread);
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(events.SystemSelect()->currentIndex(), 0);
    QVERIFY(events.SensorSelect()->count() > 0);
    SharedConnection::Close();
  }

  void missingAtStartIsRetried_data() {
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("back");
    QTest::newRow("the systems table")
        << u"ALTER TABLE Systems_Info RENAME TO Systems_Info_gone"_qs
        << u"ALTER TABLE Systems_Info_gone RENAME TO Systems_Info"_qs;
    QTest::newRow("a column of the points")
        << u"ALTER TABLE Sensors_Info RENAME COLUMN SeI_Sensorname TO SeI_Gone"_qs
        << u"ALTER TABLE Sensors_Info RENAME COLUMN SeI_Gone TO SeI_Sensorname"_qs;
  }
  void missingAtStartIsRetried() {
    QFETCH(QString, away);
    QFETCH(QString, back);
    ScratchDatabase scratch(Dialect::Sqlite);
    AddSystem(scratch.Db(), QStringLiteral("S1"), QStringLiteral("Ένα"), 1);
    AddReadings(scratch.Db(), QStringLiteral("S1"));
    scratch.Db().Execute(away);
    TestSettings settings;
    settings.PointAt(scratch.Location());
    MessageLog log;
    auto* main = qobject_cast<Mainfrm*>(StartUp([this] { return CreateMainWindows(state_); }));
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QVERIFY(log.requests.empty());
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY(LooksUnknown(main));
    QVERIFY(CommandsDisabled(main));
    QVERIFY(main->UpdateTimer()->isActive());
    QCOMPARE(main->UpdateTimer()->interval(), 10000);
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY(main->UpdateTimer()->isActive());

    {
      const Database admin = scratch.OpenAnother(QStringLiteral("mend"));
      admin.Execute(back);
    }
    main->RefreshStatus();
    QCOMPARE(main->SystemSelect()->count(), 1);
    QVERIFY(main->ErrorLine()->isHidden());
    QVERIFY(LooksLive(main));
    QVERIFY(CommandsEnabled(main));
    QVERIFY(main->UpdateTimer()->isActive());
    QVERIFY(log.requests.empty());
    SharedConnection::Close();
    delete main;
  }

  // The server's file deleted and made anew at the same path while the program runs: the next
  // refresh reads the new file; with no file at the path, the refresh fails the ordinary way.
  void fileReplacedUnderTheRunningClient() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sxdb.db"));
    auto makeFile = [&](int online) {
      Database db =
          Database::Open(SqliteForm(path, SqliteOpen::Create), QString(), QStringLiteral("maker"));
      db.ExecuteScript(SchemaScript(Dialect::Sqlite));
      AddSystem(db, QStringLiteral("S1"), QStringLiteral("Ένα"), 1, online);
      db.Close();
    };
    makeFile(1);
    ConnectionSettings settings;
    settings.dbType = QStringLiteral("0");
    settings.dbFile = path;
    SharedConnection::Open(settings);
    MessageLog log;
    Mainfrm* main = CreateMainWindows(state_);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    auto* label6 = main->findChild<QLabel*>(QStringLiteral("Label6"));
    const QString online = label6->text();
    QCOMPARE(online, QStringLiteral("ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ"));

    QVERIFY(QFile::remove(path));
    makeFile(0);
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isHidden());
    QCOMPARE(label6->text(), kNotConnectedText.toString());

    QVERIFY(QFile::remove(path));
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY2(main->ErrorLine()->text().contains(path), qPrintable(main->ErrorLine()->text()));
    QVERIFY(CommandsDisabled(main));

    makeFile(1);
    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isHidden());
    QCOMPARE(label6->text(), online);
    QVERIFY(log.requests.empty());
    SharedConnection::Close();
    delete main;
  }

  // A frozen server: the refresh gives up within the bound and shows the error line, the window
  // goes on, and once the server answers again the next refresh recovers.
  void frozenServerEndsInTheErrorLine() {
    if (qEnvironmentVariableIsEmpty("SENTARIX_TEST_PG")) {
      if (!qEnvironmentVariableIsEmpty("SENTARIX_REQUIRE_PG"))
        QFAIL("SENTARIX_REQUIRE_PG is set but SENTARIX_TEST_PG names no PostgreSQL server");
      QSKIP("needs a PostgreSQL server (SENTARIX_TEST_PG)");
    }
    constexpr int kBoundMs = 3000;
    ScratchDatabase scratch(Dialect::Postgres);
    AddSystem(scratch.Db(), QStringLiteral("S1"), QStringLiteral("Ένα"), 1);
    SharedConnection::OpenForm(NamedBoundForm(scratch.Form(), u"frozen_window"_qs, kBoundMs),
                               scratch.Password());
    MessageLog log;
    Mainfrm* main = CreateMainWindows(state_);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    QVERIFY(main->ErrorLine()->isHidden());
    QElapsedTimer elapsed;
    {
      FrozenProcess frozen(BackendOf(scratch.Db(), u"frozen_window"_qs));
      QVERIFY(frozen.Stopped());
      elapsed.start();
      main->RefreshStatus();
    }
    QVERIFY2(elapsed.elapsed() < 2 * kBoundMs, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(main->ErrorLine()->isVisible());
    QVERIFY(CommandsDisabled(main));
    QVERIFY(main->UpdateTimer()->isActive());

    main->RefreshStatus();
    QVERIFY(main->ErrorLine()->isHidden());
    QVERIFY(CommandsEnabled(main));
    QVERIFY(log.requests.empty());
    SharedConnection::Close();
    delete main;
  }
};

QTEST_MAIN(TestLostDatabase)
#include "tst_lost_database.moc"
