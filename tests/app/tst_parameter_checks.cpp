/*
 * Follows the database parameters from what is typed to the connection that start-up opens.
 * FirstFailingCheck accepts the values or gives the first refusal, SaveParameters writes them to
 * the settings store, and LoadParameters, ReadConnectionSettings and BuildConnectionForm read them
 * back. The store is reached through static calls, so init() sets up new scratch settings before
 * each row. The last tests cover the file offered at first and the place where browsing starts.
 * Small builders make values whose codes already agree, so that a row differs only in what it is
 * about.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/DatabaseCall.h"
#include "app/ParameterChecks.h"
#include "app/ParametersTexts.h"
#include "app/ProtectionCode.h"
#include "app/SettingsStore.h"
#include "app/StoredSettings.h"
#include "data/ConnectionSettings.h"
#include "data/SharedConnection.h"
#include "support/ScratchSettings.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;
namespace K = SettingsKeys;
namespace T = ParametersTexts;

namespace {

// The codes are equal and not empty, so a refusal in a row built with this comes from the Oracle
// fields.
ParameterValues Oracle(const QString& dataSource, const QString& ip, const QString& port) {
  ParameterValues values;
  values.choice = DatabaseChoice::Oracle;
  values.dataSource = dataSource;
  values.serverIp = ip;
  values.serverPort = port;
  values.code = values.confirmation = u"1234"_s;
  return values;
}

ParameterValues Access(const QString& file) {
  ParameterValues values;
  values.choice = DatabaseChoice::Access;
  values.dbFile = file;
  values.code = values.confirmation = u"1234"_s;
  return values;
}

// The server fields are filled by position, so host, port, database and user must keep the order
// in which the struct declares them.
ParameterValues Postgres(const QString& host, const QString& port, const QString& database,
                         const QString& user) {
  ParameterValues values;
  values.choice = DatabaseChoice::Postgres;
  values.postgres = {host, port, database, user, QString()};
  values.code = values.confirmation = u"1234"_s;
  return values;
}

// Works on its own copy and replaces just the two codes, so a row can combine any kind with codes
// that are missing or differ.
ParameterValues WithCodes(ParameterValues values, const QString& code,
                          const QString& confirmation) {
  values.code = code;
  values.confirmation = confirmation;
  return values;
}

// The marker tells a key that was never written from one stored as empty, which a plain empty
// default would not.
QString App(const QString& key) {
  return SettingsStore::Read(K::AppSettings, key, u"<absent>"_s);
}

}  // namespace

// Needed for whole ParameterValues to travel through the test columns as QVariants.
Q_DECLARE_METATYPE(ParameterValues)

class TestParameterChecks : public QObject {
  Q_OBJECT

  std::unique_ptr<ScratchSettings> settings_;

 private slots:
  // QtTest calls this before each data row, not just once per function. Rows that expect a key to
  // be absent rely on it.
  void init() { settings_ = std::make_unique<ScratchSettings>(); }

  // The rows also pin the order of the checks: the chosen kind's own fields first, then the codes,
  // with the other kinds' fields left out.
  void checks_data() {
    QTest::addColumn<ParameterValues>("values");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    const QString file = u"/srv/sentarix/sxdb.mdb"_s;

    QTest::newRow("oracle, empty data source")
        << Oracle({}, u"10.0.0.5"_s, u"x"_s) << T::kMissingDataSource.toString();
    QTest::newRow("oracle, IP without port")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, {}) << T::kMissingServerPort.toString();
    QTest::newRow("oracle, port with a space")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"12 34"_s) << T::kServerPortNotNumber.toString();
    // Digits alone are accepted; a conversion such as toInt() would also take the sign.
    QTest::newRow("oracle, port with a sign")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"-1521"_s) << T::kServerPortNotNumber.toString();
    // QChar::isDigit() is true for these characters too, so the check has to ask for ASCII digits.
    QTest::newRow("oracle, port in Arabic-Indic digits")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"١٥٢١"_s) << T::kServerPortNotNumber.toString();
    // The same port is refused at start-up: it must not be saved here.
    QTest::newRow("oracle, port beyond a TCP port")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"99999999999"_s) << T::kServerPortNotNumber.toString();
    // One past the largest TCP port. Together with the rows for 0 and 65535 this fixes both ends
    // of the range: 65535 passes, 65536 and 0 do not.
    QTest::newRow("oracle, port 65536")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"65536"_s) << T::kServerPortNotNumber.toString();
    QTest::newRow("oracle, port 0")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"0"_s) << T::kServerPortNotNumber.toString();
    // The text starts with a usable port, 55433, yet is refused: the whole field must be the
    // number, not just its beginning.
    QTest::newRow("oracle, port with keywords after it")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"55433 dbname=x"_s)
        << T::kServerPortNotNumber.toString();
    QTest::newRow("oracle, port 65535")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"65535"_s) << QString();
    QTest::newRow("oracle, port of digits")
        << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"1521"_s) << QString();
    // Without an IP the port is not looked at, however it reads. PostgreSQL differs here: its port
    // is checked even when the host is empty.
    QTest::newRow("oracle, empty IP ignores the port")
        << Oracle(u"SXDB"_s, {}, u"not a port"_s) << QString();
    QTest::newRow("oracle ignores the file") << Oracle(u"SXDB"_s, {}, {}) << QString();
    QTest::newRow("access without file") << Access({}) << T::kMissingDatabaseFile.toString();
    // The lambda is called on the spot to build the row's value. The port "12 34" would be refused
    // for Oracle, so acceptance shows that the Access check skips it.
    QTest::newRow("access ignores the server fields") << [&] {
      ParameterValues v = Access(file);
      v.serverIp = u"10.0.0.5"_s;
      v.serverPort = u"12 34"_s;
      return v;
    }() << QString();
    QTest::newRow("postgres, empty database")
        << Postgres(u"db.local"_s, u"5432"_s, {}, u"sentarix"_s)
        << T::kMissingPostgresDatabase.toString();
    // A port is required once a host is named; with no host it may stay empty, as the row for the
    // local server shows.
    QTest::newRow("postgres, host without port")
        << Postgres(u"db.local"_s, {}, u"sxdb"_s, u"sentarix"_s)
        << T::kMissingPostgresPort.toString();
    QTest::newRow("postgres, port with a space")
        << Postgres(u"db.local"_s, u"54 32"_s, u"sxdb"_s, u"sentarix"_s)
        << T::kPostgresPortNotNumber.toString();
    // The local server's socket is named by its port, so a port without a host is looked at.
    QTest::newRow("postgres, no host, port not a port")
        << Postgres({}, u"70000"_s, u"sxdb"_s, u"sentarix"_s)
        << T::kPostgresPortNotNumber.toString();
    QTest::newRow("postgres, empty user")
        << Postgres(u"db.local"_s, u"5432"_s, u"sxdb"_s, {}) << T::kMissingPostgresUser.toString();
    QTest::newRow("postgres, local server without a port")
        << Postgres({}, {}, u"sxdb"_s, u"sentarix"_s) << QString();
    QTest::newRow("postgres ignores the Oracle fields") << [] {
      ParameterValues v = Postgres(u"db.local"_s, u"5432"_s, u"sxdb"_s, u"sentarix"_s);
      v.serverIp = u"10.0.0.5"_s;
      v.serverPort = u"12 34"_s;
      return v;
    }() << QString();
    // Everything is empty here, and the database name is what gets reported: an empty host asks
    // for no port, and the user and the codes come later.
    QTest::newRow("postgres fields come before the codes")
        << WithCodes(Postgres({}, {}, {}, {}), {}, {}) << T::kMissingPostgresDatabase.toString();
    // Two empty codes are equal, so they need a refusal of their own; when just one is empty, the
    // codes simply differ.
    QTest::newRow("both codes empty")
        << WithCodes(Access(file), {}, {}) << T::kMissingCodes.toString();
    QTest::newRow("confirmation empty")
        << WithCodes(Access(file), u"1234"_s, {}) << T::kCodesDiffer.toString();
    QTest::newRow("code empty") << WithCodes(Oracle(u"SXDB"_s, {}, {}), {}, u"1234"_s)
                                << T::kCodesDiffer.toString();
    QTest::newRow("codes differ") << WithCodes(Access(file), u"1234"_s, u"1243"_s)
                                  << T::kCodesDiffer.toString();
    QTest::newRow("codes differ in letter case")
        << WithCodes(Access(file), u"abc"_s, u"ABC"_s) << T::kCodesDiffer.toString();
    QTest::newRow("kind's fields come before the codes")
        << WithCodes(Oracle({}, {}, {}), {}, {}) << T::kMissingDataSource.toString();
    QTest::newRow("file comes before the codes")
        << WithCodes(Access({}), u"1"_s, u"2"_s) << T::kMissingDatabaseFile.toString();
  }
  void checks() {
    QFETCH(ParameterValues, values);
    QFETCH(QString, refusal);
    // An accepted set of values has no refusal text, and value_or turns that into the empty string
    // the rows expect.
    QCOMPARE(FirstFailingCheck(values).value_or(QString()), refusal);
  }

  void refusalsKeepTheirLatinLetters() {
    QVERIFY(T::kMissingDataSource.contains(u"τ\u006F πεδί\u006F"_s));
    QVERIFY(T::kServerPortNotNumber.startsWith(u"\u0054\u006F πεδί\u006F"_s));
    QVERIFY(T::kCodesDiffer.startsWith(u"\u0054α πεδία"_s));
  }

  void savesAllSixValuesAndTheHashedCode_data() {
    QTest::addColumn<ParameterValues>("values");
    QTest::addColumn<QString>("dbType");
    // The backslashes must come back from the INI file exactly as typed.
    ParameterValues access = Access(u"C:\\SENTARIX\\sxdb.mdb"_s);
    access.dataSource = u"SXDB"_s;  // what was typed for the other kind is kept as typed
    access.serverIp = u"10.0.0.5"_s;
    access.serverPort = u"12 34"_s;
    QTest::newRow("access") << access << u"0"_s;
    ParameterValues oracle = Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"1521"_s);
    oracle.dbFile = u"/old/sxdb.mdb"_s;
    QTest::newRow("oracle") << oracle << u"1"_s;
  }
  void savesAllSixValuesAndTheHashedCode() {
    QFETCH(ParameterValues, values);
    QFETCH(QString, dbType);
    // Replaces the builder's code with one that is not plain ASCII and is easy to search for in
    // the stored values.
    values.code = values.confirmation = u"Κλειδί-7"_s;
    QVERIFY(!FirstFailingCheck(values));
    SaveParameters(values);

    QCOMPARE(App(K::DBType), dbType);
    QCOMPARE(App(K::DBFile), values.dbFile);
    QCOMPARE(App(K::DBDataSource), values.dataSource);
    QCOMPARE(App(K::DBServerIP), values.serverIp);
    QCOMPARE(App(K::DBServerPORT), values.serverPort);
    // Saving the parameters leaves this key unwritten.
    QCOMPARE(App(K::Init), u"<absent>"_s);
    const QString stored = SettingsStore::Read(K::Sps, K::SP1);
    QVERIFY(IsProtectionCodeHash(stored));
    QVERIFY(ProtectionCodeAccepted(stored, u"Κλειδί-7"_s));

    // The code is nowhere in the store, in any of its values.
    const QSettings ini(SettingsStore::FilePath(), QSettings::IniFormat);
    // The five DB values read above and the hashed code make six. A further key fails the test, so
    // saving either of these kinds into a fresh store must not add a driver entry.
    QCOMPARE(ini.allKeys().size(), 6);
    // Looks for the word without its "-7", so that a part of the code left in a value is found as
    // well.
    for (const QString& key : ini.allKeys())
      QVERIFY2(!ini.value(key).toString().contains(u"Κλειδί"_s), qPrintable(key));
  }

  // The PostgreSQL kind writes the keys start-up reads for it, and the dialog loads them back.
  void postgresSavedAndLoaded() {
    const ParameterValues values =
        Postgres(u"db.example.gr"_s, u"5433"_s, u"sxdb"_s, u"operator"_s);
    QVERIFY(!FirstFailingCheck(values));
    QVERIFY(SaveParameters(values).saved);
    // Oracle stores "1" as well; the driver entry is what tells the two server kinds apart. Host,
    // port and database name share the keys of Oracle's IP, port and data source.
    QCOMPARE(App(K::DBType), u"1"_s);
    QCOMPARE(App(K::DBDriver), u"QPSQL"_s);
    QCOMPARE(App(K::DBServerIP), u"db.example.gr"_s);
    QCOMPARE(App(K::DBServerPORT), u"5433"_s);
    QCOMPARE(App(K::DBDataSource), u"sxdb"_s);
    QCOMPARE(App(K::DBUser), u"operator"_s);

    const ParameterValues loaded = LoadParameters();
    QCOMPARE(loaded.choice, DatabaseChoice::Postgres);
    QCOMPARE(loaded.postgres.host, u"db.example.gr"_s);
    QCOMPARE(loaded.postgres.port, u"5433"_s);
    QCOMPARE(loaded.postgres.database, u"sxdb"_s);
    QCOMPARE(loaded.postgres.user, u"operator"_s);

    // The password is handed in separately and is no part of what was saved. A missing database
    // file must not matter to a server connection, so the form has no failure.
    const ConnectionForm form =
        BuildConnectionForm(ReadConnectionSettings(u"pw"_s), DatabaseFileKind::Missing);
    QVERIFY(!form.failure);
    QCOMPARE(form.driver, u"QPSQL"_s);
    QCOMPARE(form.hostName, u"db.example.gr"_s);
    QCOMPARE(form.port, 5433);
    QCOMPARE(form.databaseName, u"sxdb"_s);
    QCOMPARE(form.userName, u"operator"_s);
    QVERIFY(form.usesPassword);
  }

  // What the dialog saves is the database start-up then opens: the file, or the PostgreSQL
  // server with the password from the keychain.
  void savedKindOpensTheDatabase_data() { AddEngineRows(); }
  void savedKindOpensTheDatabase() {
    const ScratchDatabase scratch(CurrentEngine());
    scratch.Db().Execute(
        u"INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
        u"SyI_Systemname, SyI_Used) VALUES ('SX-7', 7, 'ΑΠΟΘΗΚΗ', 1)"_s);
    // The file kind is the starting point and is replaced as a whole when the scratch database is
    // on PostgreSQL.
    ParameterValues values = Access(scratch.Location());
    if (scratch.GetDialect() == Dialect::Postgres) {
      const ConnectionForm form = scratch.Form();
      // A negative port in the form means that none is set and becomes an empty field, while 5433
      // becomes "5433". The check accepts an empty port only without a host.
      values = Postgres(form.hostName, form.port < 0 ? QString() : QString::number(form.port),
                        form.databaseName, form.userName);
    }
    QVERIFY(!FirstFailingCheck(values));
    QVERIFY(SaveParameters(values).saved);

    // RunOnDatabase takes no connection, so the shared one must be open before the call.
    SharedConnection::Open(ReadConnectionSettings(scratch.Password()));
    const Rows rows = RunOnDatabase([](const Database& db) {
      return db.SelectRows(u"SELECT SyI_Systemname FROM Systems_Info WHERE SyI_Serialnumber = ?"_s,
                           {u"SX-7"_s});
    });
    // Closed before the comparisons, because a failing QCOMPARE returns from the function at once
    // and would leave the shared connection open for the next row.
    SharedConnection::Close();
    QCOMPARE(rows.Count(), 1);
    QCOMPARE(rows.Text(0, 0), u"ΑΠΟΘΗΚΗ"_s);
  }

  // After PostgreSQL, choosing Oracle opens Oracle again; the database file keeps it for a later
  // server choice.
  void laterKindsAfterPostgres_data() {
    QTest::addColumn<ParameterValues>("values");
    QTest::addColumn<QString>("driverKept");
    QTest::addColumn<QString>("opened");
    QTest::newRow("oracle") << Oracle(u"SXDB"_s, u"10.0.0.5"_s, u"1521"_s) << u""_s << u"QOCI"_s;
    QTest::newRow("access") << Access(u"/srv/sxdb.db"_s) << u"QPSQL"_s << u"QSQLITE"_s;
  }
  // PostgreSQL is saved first in each row, so its driver entry is already in the store when the
  // later kind is written over it.
  void laterKindsAfterPostgres() {
    QFETCH(ParameterValues, values);
    QFETCH(QString, driverKept);
    QFETCH(QString, opened);
    QVERIFY(SaveParameters(Postgres(u"db"_s, u"5432"_s, u"sxdb"_s, u"op"_s)).saved);
    QVERIFY(SaveParameters(values).saved);
    // For Oracle an empty string is expected, not the "<absent>" marker: the entry is overwritten,
    // not removed. Left at QPSQL, it would make the stored "1" load as PostgreSQL.
    QCOMPARE(App(K::DBDriver), driverKept);
    QCOMPARE(LoadParameters().choice, values.choice);
    // The file kind given here is SQLite in both rows. It decides the driver for Access, in spite
    // of the QPSQL still stored, and has no effect on Oracle.
    QCOMPARE(BuildConnectionForm(ReadConnectionSettings({}), DatabaseFileKind::Sqlite).driver,
             opened);
  }

  void saveReplacesAClearTextCode() {
    // Written past SaveParameters, which stores a hash, to have a clear-text code in place
    // beforehand.
    SettingsStore::Write(K::Sps, K::SP1, u"old"_s);
    ParameterValues values = Access(u"/srv/sxdb.mdb"_s);
    values.code = values.confirmation = u"new"_s;
    SaveParameters(values);
    const QString stored = SettingsStore::Read(K::Sps, K::SP1);
    QVERIFY(IsProtectionCodeHash(stored));
    QVERIFY(!ProtectionCodeAccepted(stored, u"old"_s));
    QVERIFY(ProtectionCodeAccepted(stored, u"new"_s));
  }

  // A null string leaves the key unwritten, whereas u""_s is empty but not null and does get
  // written, so "absent" and "empty" are different rows. "0" means Access whatever the driver; any
  // other value here is a server, PostgreSQL if the driver is QPSQL in either letter case and
  // Oracle otherwise.
  void dbTypeSelectsTheOption_data() {
    QTest::addColumn<QString>("dbType");    // null: absent
    QTest::addColumn<QString>("dbDriver");  // null: absent
    QTest::addColumn<DatabaseChoice>("choice");
    QTest::newRow("absent") << QString() << QString() << DatabaseChoice::Oracle;
    QTest::newRow("empty") << u""_s << QString() << DatabaseChoice::Oracle;
    QTest::newRow("0") << u"0"_s << QString() << DatabaseChoice::Access;
    QTest::newRow("1") << u"1"_s << QString() << DatabaseChoice::Oracle;
    QTest::newRow("2") << u"2"_s << QString() << DatabaseChoice::Oracle;
    QTest::newRow("1 on QPSQL") << u"1"_s << u"QPSQL"_s << DatabaseChoice::Postgres;
    QTest::newRow("1 on qpsql") << u"1"_s << u"qpsql"_s << DatabaseChoice::Postgres;
    QTest::newRow("empty on QPSQL") << u""_s << u"QPSQL"_s << DatabaseChoice::Postgres;
    QTest::newRow("0 on QPSQL") << u"0"_s << u"QPSQL"_s << DatabaseChoice::Access;
    QTest::newRow("1 on another driver") << u"1"_s << u"QOCI"_s << DatabaseChoice::Oracle;
  }
  void dbTypeSelectsTheOption() {
    QFETCH(QString, dbType);
    QFETCH(QString, dbDriver);
    QFETCH(DatabaseChoice, choice);
    if (!dbType.isNull()) SettingsStore::Write(K::AppSettings, K::DBType, dbType);
    if (!dbDriver.isNull()) SettingsStore::Write(K::AppSettings, K::DBDriver, dbDriver);
    // The rule is asked directly and then through the store, so both ways must agree, also for
    // keys that are absent.
    QCOMPARE(ChoiceOfDBType(dbType, dbDriver), choice);
    QCOMPARE(LoadParameters().choice, choice);
  }

  void loadFillsTheFieldsButNeverTheCode() {
    // A code is in the store on purpose: the empty code fields below then show that loading leaves
    // it out, not that there was none.
    SettingsStore::Write(K::Sps, K::SP1, u"1234"_s);
    SettingsStore::Write(K::AppSettings, K::DBType, u"1"_s);
    SettingsStore::Write(K::AppSettings, K::DBFile, u"/srv/sxdb.mdb"_s);
    SettingsStore::Write(K::AppSettings, K::DBDataSource, u"SXDB"_s);
    SettingsStore::Write(K::AppSettings, K::DBServerIP, u"10.0.0.5"_s);
    SettingsStore::Write(K::AppSettings, K::DBServerPORT, u"1521"_s);
    const ParameterValues values = LoadParameters();
    QCOMPARE(values.dbFile, u"/srv/sxdb.mdb"_s);
    QCOMPARE(values.dataSource, u"SXDB"_s);
    QCOMPARE(values.serverIp, u"10.0.0.5"_s);
    QCOMPARE(values.serverPort, u"1521"_s);
    QVERIFY(values.code.isEmpty());
    QVERIFY(values.confirmation.isEmpty());

    // Moves the store to a folder where nothing was saved. The values loaded before must not
    // linger, so all the fields come back empty.
    SettingsStore::SetFolder(settings_->dir.filePath(u"empty"_s));
    const ParameterValues fresh = LoadParameters();
    QVERIFY(fresh.dbFile.isEmpty() && fresh.dataSource.isEmpty() && fresh.serverIp.isEmpty() &&
            fresh.serverPort.isEmpty());
  }

  // The database is looked for in the server's folder, a sibling of the program's folder, and the
  // result stays empty until a real file is there.
  void initialFileIsTheServersDatabaseWhenItExists() {
    QDir root(settings_->dir.path());
    QVERIFY(root.mkpath(u"Client"_s));
    QVERIFY(root.mkpath(u"SENTARIX SERVER KT-RV"_s));
    const QString program = root.filePath(u"Client"_s);
    QCOMPARE(InitialDatabaseFile(program), QString());

    QVERIFY(root.mkpath(u"SENTARIX SERVER KT-RV/sxdb.mdb"_s));  // a folder is not the file
    QCOMPARE(InitialDatabaseFile(program), QString());
    // The folder has to go first, as a file of the same name cannot be created while it stands.
    QVERIFY(root.rmdir(u"SENTARIX SERVER KT-RV/sxdb.mdb"_s));

    QFile database(root.filePath(u"SENTARIX SERVER KT-RV/sxdb.mdb"_s));
    // Opening for writing creates the file. It stays empty, so its presence is enough and its
    // content is not examined.
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    QCOMPARE(InitialDatabaseFile(program),
             QDir::toNativeSeparators(root.filePath(u"SENTARIX SERVER KT-RV/sxdb.mdb"_s)));
  }

  void browseStartsBesideTheFileShown_data() {
    QTest::addColumn<QString>("shown");   // relative to the scratch folder; empty: nothing shown
    QTest::addColumn<QString>("folder");  // expected, relative; "-": none
    QTest::addColumn<QString>("file");    // expected, relative; "-": none
    QTest::newRow("file shown") << u"data/net.db"_s << u"data"_s << u"data/net.db"_s;
    // The folder is still a useful place to start, but no file is preselected, not even the
    // server's database.
    QTest::newRow("file gone, folder there") << u"data/gone.db"_s << u"data"_s << u"-"_s;
    QTest::newRow("folder gone: the server's database")
        << u"nowhere/net.db"_s << u"SENTARIX SERVER KT-RV"_s << u"SENTARIX SERVER KT-RV/sxdb.mdb"_s;
    QTest::newRow("nothing shown: the server's database")
        << u""_s << u"SENTARIX SERVER KT-RV"_s << u"SENTARIX SERVER KT-RV/sxdb.mdb"_s;
  }
  void browseStartsBesideTheFileShown() {
    QFETCH(QString, shown);
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QDir root(settings_->dir.path());
    for (const QString& dir : {u"Client"_s, u"data"_s, u"SENTARIX SERVER KT-RV"_s})
      QVERIFY(root.mkpath(dir));
    // Both files exist in every row, so the outcome depends only on the path shown.
    for (const QString& name : {u"data/net.db"_s, u"SENTARIX SERVER KT-RV/sxdb.mdb"_s}) {
      QFile f(root.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // "-" becomes a null string, the expected value for no folder or no file. Other names become
    // full paths in native separators, the form in which the results are compared.
    const auto absolute = [&](const QString& relative) {
      return relative == u"-" ? QString() : QDir::toNativeSeparators(root.filePath(relative));
    };
    // Nothing shown is passed as a null string, since absolute() would turn the empty name into
    // the path of the scratch folder itself.
    const BrowseStart start =
        BrowseStartFor(shown.isEmpty() ? QString() : absolute(shown), root.filePath(u"Client"_s));
    QCOMPARE(start.folder, absolute(folder));
    QCOMPARE(start.file, absolute(file));
  }
};

QTEST_GUILESS_MAIN(TestParameterChecks)
#include "tst_parameter_checks.moc"
