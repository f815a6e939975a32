/*
 * Checks how connection settings held as text become the pieces a Qt SQL driver is opened with,
 * without opening a database. Settings go through BuildConnectionForm, or straight to the SQLite
 * and PostgreSQL builders, and the fields of the returned ConnectionForm are compared with
 * expected values. The kind of a database file is passed in as an argument, so form tests can name
 * paths that need not exist; the probing test writes real files into a temporary directory.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "data/ConnectionSettings.h"

namespace {

// Fixes data source, port, user and password, so that expected values vary just with type, address
// and driver. An empty ip means connecting by name. The result is a copy that callers may alter,
// as serverPorts() does with the port.
ConnectionSettings Server(const QString& type, const QString& ip, const QString& driver = {}) {
  ConnectionSettings s;
  s.dbType = type;
  s.dbDataSource = QStringLiteral("ORCL");
  s.dbServerIp = ip;
  s.dbServerPort = QStringLiteral("1521");
  s.dbUser = QStringLiteral("sentarix");
  s.dbPassword = QStringLiteral("secret-pw");
  s.dbDriver = driver;
  return s;
}

}  // namespace

class TestConnectionForms : public QObject {
  Q_OBJECT
 private slots:
  // Empty text and letters count as 0, the file kind. A number too large for 16 bits gives 1, a
  // server; 70000 simply cut to 16 bits would give 4464.
  void kind_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("2 is a server too") << "2" << 2;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("spaces") << " 1 " << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "Oracle" << 0;
    QTest::newRow("beyond 16 bits") << "70000" << 1;
  }
  void kind() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(int(DatabaseKind(text)), kind);
  }

  void forms_data() {
    // Selects the case in forms() that builds the settings. A row added here needs a case there,
    // or it is checked against default settings.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("databaseName");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("usesPassword");
    QTest::addColumn<int>("dialect");
    // Address and port are written into the descriptor that serves as database name, so the host
    // stays empty and the port -1.
    QTest::newRow("oracle by address")
        << 0 << "QOCI"
        << "(DESCRIPTION=(CID=DOZ_APP)(ADDRESS_LIST=(ADDRESS=(PROTOCOL=TCP)(HOST=10.0.0.5)"
           "(PORT=1521)))(CONNECT_DATA=(SID=ORCL)(SERVER=DEDICATED)))"
        << "" << -1 << "sentarix" << true << int(Dialect::Oracle);
    QTest::newRow("oracle by name") << 1 << "QOCI"
                                    << "ORCL"
                                    << "" << -1 << "sentarix" << true << int(Dialect::Oracle);
    QTest::newRow("kind 2 is oracle") << 2 << "QOCI"
                                      << "ORCL"
                                      << "" << -1 << "sentarix" << true << int(Dialect::Oracle);
    QTest::newRow("postgres") << 3 << "QPSQL"
                              << "ORCL"
                              << "10.0.0.5" << 1521 << "sentarix" << true << int(Dialect::Postgres);
    // Type 0 outweighs the QPSQL driver, and the user that Server() filled in is dropped. The path
    // is percent-encoded because it sits in a URI, where a bare # would start a fragment and cut
    // the file name short.
    QTest::newRow("postgres ignored for the file kind")
        << 4 << "QSQLITE"
        << "file:/srv/a%20b%23c.db?mode=rw"
        << "" << -1 << "" << false << int(Dialect::Sqlite);
    // With odbcDriver left at its default the form names MDBTools. usesPassword is true although
    // this case sets neither user nor password.
    QTest::newRow("access file") << 5 << "QODBC"
                                 << "DRIVER={MDBTools};DBQ=/srv/sxdb.mdb"
                                 << "" << -1 << "" << true << int(Dialect::Jet);
    // A semicolon separates attributes in an ODBC connection string, so this path is wrapped in
    // braces; the path in the row before goes in bare.
    QTest::newRow("access file, own driver, path with ;")
        << 6 << "QODBC"
        << "DRIVER={Microsoft Access Driver (*.mdb)};DBQ={/srv/a;b.mdb}"
        << "" << -1 << "" << true << int(Dialect::Jet);
  }
  void forms() {
    QFETCH(int, which);
    ConnectionSettings s;
    DatabaseFileKind fileKind = DatabaseFileKind::Sqlite;
    switch (which) {
      case 0:
        s = Server(QStringLiteral("1"), QStringLiteral("10.0.0.5"));
        break;
      case 1:
        s = Server(QStringLiteral("1"), QString());
        break;
      case 2:
        s = Server(QStringLiteral("2"), QString());
        break;
      case 3:
        s = Server(QStringLiteral("1"), QStringLiteral("10.0.0.5"), QStringLiteral("QPSQL"));
        break;
      case 4:
        s = Server(QStringLiteral("0"), QString(), QStringLiteral("QPSQL"));
        s.dbFile = QStringLiteral("/srv/a b#c.db");
        break;
      case 5:
        s.dbType = QStringLiteral("0");
        s.dbFile = QStringLiteral("/srv/sxdb.mdb");
        fileKind = DatabaseFileKind::Jet;
        break;
      case 6:
        s.dbType = QStringLiteral("0");
        s.dbFile = QStringLiteral("/srv/a;b.mdb");
        s.odbcDriver = QStringLiteral("Microsoft Access Driver (*.mdb)");
        fileKind = DatabaseFileKind::Jet;
        break;
    }
    const ConnectionForm form = BuildConnectionForm(s, fileKind);
    QTEST(form.driver, "driver");
    QTEST(form.databaseName, "databaseName");
    QTEST(form.hostName, "host");
    QTEST(form.port, "port");
    QTEST(form.userName, "user");
    QTEST(form.usesPassword, "usesPassword");
    QTEST(int(form.dialect), "dialect");
    QVERIFY(!form.failure);
    // The password travels beside the form, never inside it.
    QVERIFY(!form.databaseName.contains(u"secret-pw"_qs));
    QVERIFY(!form.connectOptions.contains(u"secret-pw"_qs));
  }

  // With mode=rw SQLite reports an error for a missing file, where rwc would create an empty
  // database. The mode is part of a file: URI, so the driver also needs QSQLITE_OPEN_URI; without
  // it the whole text would be taken as a plain file name.
  void sqliteFormRefusesToCreate() {
    const ConnectionForm form = SqliteForm(QStringLiteral("/tmp/x.db"));
    QVERIFY(form.databaseName.endsWith(u"?mode=rw"_qs));
    QVERIFY(form.connectOptions.contains(u"QSQLITE_OPEN_URI"_qs));
    QVERIFY(SqliteForm(QStringLiteral("/tmp/x.db"), SqliteOpen::Create)
                .databaseName.endsWith(u"?mode=rwc"_qs));
  }

  void postgresKeywords() {
    QString password;
    // The known keywords move into their own fields, the password leaves through the pointer, and
    // what remains, here sslmode, is kept as a connect option.
    const ConnectionForm form = PostgresForm(
        QStringLiteral("host=127.0.0.1 port=55432 dbname=demo user=op password=pw sslmode=disable"),
        &password);
    QCOMPARE(form.hostName, QStringLiteral("127.0.0.1"));
    QCOMPARE(form.port, 55432);
    QCOMPARE(form.databaseName, QStringLiteral("demo"));
    QCOMPARE(form.userName, QStringLiteral("op"));
    QCOMPARE(password, QStringLiteral("pw"));
    QCOMPARE(form.connectOptions, QStringLiteral("sslmode=disable"));
  }

  void probe() {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
      QFile f(dir.filePath(QString::fromLatin1(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    write("text.db", "just some text, not a database\n");
    write("empty.db", "");
    // The length is given because the header ends in a NUL that must be in the file: 15 characters
    // and the NUL make 16 bytes, and 84 zeros bring the file to 100. The Jet header below starts
    // with a NUL, so without its length it would be empty.
    write("sqlite.db", QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0'));
    write("jet.mdb", QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(60, '\0'));
    QCOMPARE(ProbeDatabaseFile(dir.filePath(u"missing.db"_qs)), DatabaseFileKind::Missing);
    QCOMPARE(ProbeDatabaseFile(QString()), DatabaseFileKind::Missing);
    QCOMPARE(ProbeDatabaseFile(dir.filePath(u"text.db"_qs)), DatabaseFileKind::NotADatabase);
    QCOMPARE(ProbeDatabaseFile(dir.filePath(u"empty.db"_qs)), DatabaseFileKind::NotADatabase);
    // A directory exists, so it is reported as not a database rather than as missing.
    QCOMPARE(ProbeDatabaseFile(dir.path()), DatabaseFileKind::NotADatabase);
    QCOMPARE(ProbeDatabaseFile(dir.filePath(u"sqlite.db"_qs)), DatabaseFileKind::Sqlite);
    QCOMPARE(ProbeDatabaseFile(dir.filePath(u"jet.mdb"_qs)), DatabaseFileKind::Jet);
  }

  void fileFailuresKnownBeforeOpen() {
    ConnectionSettings s;
    s.dbType = QStringLiteral("0");
    s.dbFile = QStringLiteral("/nowhere/sxdb.db");
    // The kind is handed in, so the failure comes from the settings and that kind alone; the path
    // is not probed here.
    const ConnectionForm missing = BuildConnectionForm(s, DatabaseFileKind::Missing);
    QVERIFY(missing.failure);
    QCOMPARE(missing.failure->Description(),
             QStringLiteral("Could not find file '/nowhere/sxdb.db'."));
    const ConnectionForm other = BuildConnectionForm(s, DatabaseFileKind::NotADatabase);
    QVERIFY(other.failure);
    QCOMPARE(other.failure->Number(), DbError::kGeneralFailure);
  }

  // A server port that is missing where one is needed, or not a TCP port, fails the form before
  // any driver is asked, so that nothing but a number reaches a connection text; a port that is
  // not needed (a net service name) is not looked at.
  void serverPorts_data() {
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("cause");  // Unspecified: no failure
    QTest::addColumn<int>("formPort");
    const QString pg = QStringLiteral("QPSQL");
    const int none = int(DbFailureCause::Unspecified);
    const int missing = int(DbFailureCause::ServerPortMissing);
    const int invalid = int(DbFailureCause::ServerPortInvalid);
    // The text starts with a valid number, but the whole of it must be one; otherwise dbname=x
    // could slip in as a further keyword.
    QTest::newRow("pg, keywords after the port") << pg << "db"
                                                 << "55433 dbname=x" << invalid << -1;
    QTest::newRow("pg, beyond an int") << pg << "db"
                                       << "99999999999" << invalid << -1;
    QTest::newRow("pg, negative") << pg << "db"
                                  << "-1" << invalid << -1;
    QTest::newRow("pg, 65536") << pg << "db"
                               << "65536" << invalid << -1;
    QTest::newRow("pg, empty with an address") << pg << "db"
                                               << "" << missing << -1;
    QTest::newRow("pg, a port") << pg << "db"
                                << "55433" << none << 55433;
    QTest::newRow("pg, local socket, default port") << pg << ""
                                                    << "" << none << -1;
    QTest::newRow("pg, local socket, its port") << pg << ""
                                                << "55433" << none << 55433;
    // Without an address an empty port is accepted, as two rows above, but a port that is given
    // must still be valid.
    QTest::newRow("pg, local socket, no port") << pg << ""
                                               << "5 x" << invalid << -1;
    // Pasted into the descriptor, this would close the PORT group and open a second HOST.
    QTest::newRow("oracle, keywords after the port") << QString() << "db"
                                                     << "1521)(HOST=x" << invalid << -1;
    QTest::newRow("oracle, empty with an address") << QString() << "db"
                                                   << "" << missing << -1;
    QTest::newRow("oracle by name ignores the port") << QString() << ""
                                                     << "x" << none << -1;
  }
  void serverPorts() {
    QFETCH(QString, driver);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(int, cause);
    ConnectionSettings s = Server(QStringLiteral("1"), ip, driver);
    s.dbServerPort = port;
    // Missing would fail a file form, but the rows without a failure show that server settings
    // disregard the file kind.
    const ConnectionForm form = BuildConnectionForm(s, DatabaseFileKind::Missing);
    QCOMPARE(int(form.failure ? form.failure->Cause() : DbFailureCause::Unspecified), cause);
    QTEST(form.port, "formPort");
    if (form.failure) QVERIFY(!form.databaseName.contains(u"PORT="_qs));
  }

  void waitText_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file") << "0"
                          << "1.2.3.4"
                          << "1521"
                          << "Άνοιγμα αρχείου βάσης δεδομένων.";
    QTest::newRow("server") << "1"
                            << "1.2.3.4"
                            << "1521"
                            << "Επιχειρείται σύνδεση με τον διακομιστή.\r\nIP:1.2.3.4  PORT:1521";
    // The labels stay in place when address and port are empty.
    QTest::newRow("by name, empty ip") << "1"
                                       << ""
                                       << ""
                                       << "Επιχειρείται σύνδεση με τον διακομιστή.\r\nIP:  PORT:";
  }
  void waitText() {
    QFETCH(QString, type);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    ConnectionSettings s;
    s.dbType = type;
    s.dbServerIp = ip;
    s.dbServerPort = port;
    QTEST(ConnectionWaitText(s), "expected");
  }
};

QTEST_GUILESS_MAIN(TestConnectionForms)
#include "tst_connection_forms.moc"
