/*
 * Runs the database layer against real engines: rows are written through Database, read back
 * through Query and Rows, and compared. Tests whose _data slot calls AddEngineRows build a
 * ScratchDatabase for CurrentEngine(), so the same body serves different engines, while the two
 * sorting tests work on Rows in memory. The last two tests go through SharedConnection, whose
 * state outlives a test slot, so they have to leave it closed. Failures are expected as DbError
 * exceptions.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/DatabaseCall.h"
#include "data/Database.h"
#include "data/SharedConnection.h"
#include "support/TestDatabases.h"

namespace {

// Values are bound, so quotes in a serial need no escaping. They are listed in placeholder order,
// serial, location, name, which differs from the parameter order. The name is a QVariant so that a
// null one can be stored as NULL.
void InsertSystem(const Database& db, const QString& serial, const QVariant& name, int location) {
  db.Execute(QStringLiteral("INSERT INTO Systems_Info (SyI_Serialnumber, SyI_Locationnumber, "
                            "SyI_Systemname, SyI_Used) VALUES (?, ?, ?, 1)"),
             {serial, location, name});
}

// The serials must differ from one another, since the test expects one row for each. Some carry
// SQL syntax, two look alike in Greek and Latin letters, and abc and ABC would be confused by a
// comparison that ignores case.
const QStringList kHostileSerials{
    QStringLiteral("A'1"),
    QStringLiteral("' OR '1'='1"),
    QStringLiteral("ΑΒΓ"),
    QStringLiteral("ABΓ"),  // Latin A and B before a Greek gamma
    QStringLiteral("abc"),
    QStringLiteral("ABC"),
    QStringLiteral("x'; DELETE FROM Systems_Info; --"),
};

}  // namespace

class TestDatabase : public QObject {
  Q_OBJECT
 private slots:
  void hostileValuesSelectExactlyTheirRow_data() { AddEngineRows(); }
  void hostileValuesSelectExactlyTheirRow() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    int location = 1;
    // The rows are all inserted first, so that a condition matching too much has other rows to
    // find.
    for (const QString& serial : kHostileSerials) InsertSystem(db, serial, serial, location++);
    for (const QString& serial : kHostileSerials) {
      Query q =
          db.Select(QStringLiteral("SELECT SyI_Serialnumber, SyI_Systemname FROM Systems_Info "
                                   "WHERE SyI_Serialnumber=?"),
                    {serial});
      const int col = q.Column(u"SyI_Serialnumber");
      QStringList found;
      while (q.Next()) found << q.Text(col);
      QCOMPARE(found, QStringList{serial});
    }
    // The full count shows that the DELETE inside the last serial was stored as data and did not
    // run.
    QCOMPARE(db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info")).Count(),
             int(kHostileSerials.size()));
  }

  void columnsByNameInAnyCase_data() { AddEngineRows(); }
  void columnsByNameInAnyCase() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    InsertSystem(db, QStringLiteral("S1"), QStringLiteral("ΑΠΟΘΗΚΗ"), 3);
    Query q = db.Select(QStringLiteral(
        "SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname FROM Systems_Info"));
    // Engines may change the case of unquoted names, as PostgreSQL does by lowering them, so
    // lookup must not depend on it. The index is taken before the first Next() and stays good for
    // reading the row.
    const int name = q.Column(u"SYI_SYSTEMNAME");
    const int location = q.Column(u"syi_locationnumber");
    QVERIFY(q.Next());
    QCOMPARE(q.Text(name), QStringLiteral("ΑΠΟΘΗΚΗ"));
    QCOMPARE(q.Int(location), std::optional<qint32>(3));
    QVERIFY(!q.Next());
    // An unknown column throws instead of yielding an index that would fail later.
    QVERIFY_THROWS_EXCEPTION(DbError, q.Column(u"SyI_Model"));

    const Rows rows = db.SelectRows(QStringLiteral("SELECT SyI_Systemname FROM Systems_Info"));
    QCOMPARE(rows.Text(0, rows.Column(u"syi_SYSTEMname")), QStringLiteral("ΑΠΟΘΗΚΗ"));
  }

  void nullsReadAsAbsent_data() { AddEngineRows(); }
  void nullsReadAsAbsent() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    InsertSystem(db, QStringLiteral("S1"), QVariant(), 1);
    db.Execute(QStringLiteral("INSERT INTO Systems_Current_Condition (SyCC_SyI_Serialnumber, "
                              "SyCC_Alarmcondition, SyCC_RelayBcondition, SyCC_Rtc) "
                              "VALUES (?, 0, 0, NULL)"),
               {QStringLiteral("S1")});
    db.Execute(QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, "
                              "SeCC_Sensornumber, SeCC_Currvalue) VALUES (?, 1, NULL)"),
               {QStringLiteral("S1")});
    Query q = db.Select(QStringLiteral("SELECT SyI_Systemname, SyI_Softver FROM Systems_Info"));
    QVERIFY(q.Next());
    // isNull() is stricter than isEmpty(): an empty QString that is not null would fail here, so
    // NULL stays distinct from an empty text.
    QVERIFY(q.Text(q.Column(u"SyI_Systemname")).isNull());
    QVERIFY(!q.Int(q.Column(u"SyI_Softver")));
    Query rtc = db.Select(QStringLiteral("SELECT SyCC_Rtc FROM Systems_Current_Condition"));
    QVERIFY(rtc.Next());
    QVERIFY(!rtc.DateTime(0));
    // An absent moment bound as a value is stored as NULL.
    db.Execute(QStringLiteral(
                   "UPDATE Systems_Current_Condition SET SyCC_Rtc=? WHERE SyCC_SyI_Serialnumber=?"),
               {QVariant(Moment()), QStringLiteral("S1")});
    // The column was NULL before the update as well, so this catches an absent moment being
    // written as some text or default date.
    QVERIFY(!db.Exists(QStringLiteral(
        "SELECT SyCC_Rtc FROM Systems_Current_Condition WHERE SyCC_Rtc IS NOT NULL")));
    Query value = db.Select(QStringLiteral("SELECT SeCC_Currvalue FROM Sensors_Current_Condition"));
    QVERIFY(value.Next());
    QVERIFY(!value.Single(0));
  }

  void momentsAndSinglesRoundTrip_data() { AddEngineRows(); }
  // Besides the skipped hour, the moments include 03:30 on 27 October 2024, which occurs twice in
  // Greek local time, a leap day's last second and a date given without a time.
  void momentsAndSinglesRoundTrip() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    // 03:30 on the last Sunday of March does not exist in Greek local time; stored wall clocks
    // must still come back as they were written.
    const QList<Moment> moments{MakeMoment(2024, 3, 31, 3, 30, 0),
                                MakeMoment(2024, 10, 27, 3, 30, 0),
                                MakeMoment(2024, 2, 29, 23, 59, 59), MakeMoment(1999, 12, 31)};
    int sn = 1;
    for (const Moment& m : moments) {
      db.Execute(QStringLiteral("INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, "
                                "Rec_SensRecSN, Rec_Datetime, Rec_Value, Rec_Sensortype) "
                                "VALUES (?, 1, ?, ?, ?, 0)"),
                 {QStringLiteral("S1"), sn++, m, double(23.45f)});
    }
    Query q =
        db.Select(QStringLiteral("SELECT Rec_SensRecSN, Rec_Datetime, Rec_Value FROM Records"));
    const int colSn = q.Column(u"Rec_SensRecSN"), colAt = q.Column(u"Rec_Datetime"),
              colValue = q.Column(u"Rec_Value");
    int read = 0;
    while (q.Next()) {
      // The SELECT has no ORDER BY, so rows may come in any order. The record number, counted from
      // 1 at insertion, leads back to the moment: 3 means moments[2].
      const int i = *q.Int(colSn) - 1;
      const auto at = q.DateTime(colAt);
      QVERIFY2(at, qPrintable(MomentSqlText(moments[i])));
      QCOMPARE(MomentSqlText(*at), MomentSqlText(moments[i]));
      QCOMPARE(*q.Single(colValue), 23.45f);
      ++read;
    }
    // Without this count an empty result would pass, since the loop would compare nothing.
    QCOMPARE(read, int(moments.size()));

    // The same through a result kept whole.
    const Rows rows =
        db.SelectRows(QStringLiteral("SELECT Rec_SensRecSN, Rec_Datetime FROM Records"));
    QCOMPARE(rows.Count(), int(moments.size()));
    for (int r = 0; r < rows.Count(); ++r) {
      const auto at = rows.DateTime(r, rows.Column(u"Rec_Datetime"));
      QVERIFY(at);
      QCOMPARE(MomentSqlText(*at), MomentSqlText(moments[*rows.Int(r, 0) - 1]));
    }
  }

  void clientSortIsStable() {
    Rows rows({QStringLiteral("Name"), QStringLiteral("N")}, {{QStringLiteral("beta"), 1},
                                                              {QVariant(), 2},
                                                              {QStringLiteral("Alpha"), 3},
                                                              {QStringLiteral("alpha"), 4},
                                                              {QStringLiteral("Γάμμα"), 5},
                                                              {QStringLiteral("ALPHA"), 6}});
    // The null comes first (2). The three spellings of alpha are equal when case is ignored and
    // keep their original order (3, 4, 6), then follow beta (1) and the Greek name (5). The key
    // "name" also finds the column "Name".
    rows.SortBy({{QStringLiteral("name")}});
    QList<int> order;
    for (int r = 0; r < rows.Count(); ++r) order << *rows.Int(r, 1);
    QCOMPARE(order, (QList<int>{2, 3, 4, 6, 1, 5}));

    rows.SortBy({{QStringLiteral("N"), Rows::Order::Descending}});
    QCOMPARE(*rows.Int(0, 1), 6);
    QCOMPARE(*rows.Int(5, 1), 1);
  }

  void numbersSortAsNumbers() {
    Rows rows({QStringLiteral("N")}, {{10}, {9}, {100}, {-1}});
    // Sorted as text, 10 and 100 would come before 9.
    rows.SortBy({{QStringLiteral("N")}});
    QList<int> order;
    for (int r = 0; r < rows.Count(); ++r) order << *rows.Int(r, 0);
    QCOMPARE(order, (QList<int>{-1, 9, 10, 100}));
  }

  void writesAndExistence_data() { AddEngineRows(); }
  void writesAndExistence() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    const QString exists = QStringLiteral(
        "SELECT SyF_SyI_Serialnumber FROM Systems_Faults "
        "WHERE SyF_SyI_Serialnumber=?");
    QVERIFY(!db.Exists(exists, {QStringLiteral("S'1")}));
    // Faultinfo takes the values 0, 1 and 2, so the update with Faultinfo>0 reports 2 changed rows
    // and the later delete reports 3. The INSERT names no columns and so relies on their order in
    // the table.
    for (int i = 0; i < 3; ++i)
      db.Execute(QStringLiteral("INSERT INTO Systems_Faults VALUES (?, 0, ?)"),
                 {QStringLiteral("S'1"), i});
    QVERIFY(db.Exists(exists, {QStringLiteral("S'1")}));
    QVERIFY(!db.Exists(exists, {QStringLiteral("S")}));
    QCOMPARE(db.Execute(QStringLiteral("UPDATE Systems_Faults SET SyF_Faulttype=1 WHERE "
                                       "SyF_SyI_Serialnumber=? AND SyF_Faultinfo>0"),
                        {QStringLiteral("S'1")}),
             2);
    QCOMPARE(db.Execute(QStringLiteral("DELETE FROM Systems_Faults WHERE SyF_SyI_Serialnumber=?"),
                        {QStringLiteral("S'1")}),
             3);
    QVERIFY(!db.Exists(exists, {QStringLiteral("S'1")}));
  }

  void transactionRollsBackUnlessCommitted_data() { AddEngineRows(); }
  void transactionRollsBackUnlessCommitted() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    {
      // The inner braces matter: leaving them destroys the Transaction, and without Commit() that
      // undoes the insert. The second block commits, so just "kept" is found afterwards.
      Transaction t(db, TransactionStart::Immediate);
      InsertSystem(db, QStringLiteral("gone"), QVariant(), 1);
    }
    {
      Transaction t(db, TransactionStart::Immediate);
      InsertSystem(db, QStringLiteral("kept"), QVariant(), 2);
      t.Commit();
    }
    const Rows rows = db.SelectRows(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
    QCOMPARE(rows.Count(), 1);
    QCOMPARE(rows.Text(0, 0), QStringLiteral("kept"));
  }

  void failuresCarryNumberAndText_data() { AddEngineRows(); }
  void failuresCarryNumberAndText() {
    ScratchDatabase scratch(CurrentEngine());
    try {
      scratch.Db().Select(QStringLiteral("SELECT x FROM No_Such_Table"));
      QFAIL("a query on a missing table must fail");
    } catch (const DbError& e) {
      QVERIFY(e.Number() != 0);
      // The table name is matched without regard to case because an engine may report it in lower
      // case.
      QVERIFY2(e.Description().contains(u"no_such_table"_qs, Qt::CaseInsensitive),
               qPrintable(e.Description()));
    }
  }

  void failedOpens_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("text file named .db") << "text";
    QTest::newRow("closed postgres port") << "closed-port";
    QTest::newRow("oracle driver not installed") << "oracle";
    QTest::newRow("access file without its driver") << "access";
  }
  void failedOpens() {
    QFETCH(QString, which);
    QTemporaryDir dir;
    // An unusual text, so that finding it in an error description can't be chance.
    const QString secret = QStringLiteral("qzw-secret-42");
    ConnectionSettings s;
    s.dbPassword = secret;
    s.dbUser = QStringLiteral("sentarix");
    if (which == u"missing") {
      s.dbType = QStringLiteral("0");
      s.dbFile = dir.filePath(QStringLiteral("sxdb.db"));
    } else if (which == u"text" || which == u"access") {
      s.dbType = QStringLiteral("0");
      s.dbFile =
          dir.filePath(which == u"text" ? QStringLiteral("notes.db") : QStringLiteral("sxdb.mdb"));
      s.odbcDriver = QStringLiteral("No Such Access Driver");
      QFile f(s.dbFile);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // The Jet header makes the file recognisable as an Access database, so this row gets past
      // the file check and fails on the ODBC driver name. The length of 20 keeps the NUL bytes.
      f.write(which == u"text"
                  ? QByteArray("hello, this is text\n")
                  : QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, '\0'));
    } else if (which == u"closed-port") {
      s.dbType = QStringLiteral("1");
      s.dbDriver = QStringLiteral("QPSQL");
      s.dbServerIp = QStringLiteral("127.0.0.1");
      // This row relies on nothing listening on port 1 of the local machine.
      s.dbServerPort = QStringLiteral("1");
      s.dbDataSource = QStringLiteral("sentarix");
    } else {
      // Reached by the "oracle" row. No driver is named, so type 1 selects Oracle, and the row
      // expects that Qt has no such plugin to load.
      s.dbType = QStringLiteral("1");
      s.dbServerIp = QStringLiteral("127.0.0.1");
      s.dbServerPort = QStringLiteral("1521");
      s.dbDataSource = QStringLiteral("ORCL");
    }
    try {
      SharedConnection::Open(s);
      SharedConnection::Close();
      QFAIL("the open must fail");
    } catch (const DbError& e) {
      QVERIFY(e.Number() != 0);
      QVERIFY(!e.Description().isEmpty());
      QVERIFY2(!e.Description().contains(secret), qPrintable(e.Description()));
      // These two failures are known from the file before a driver is asked, so they carry the
      // general number and name the path.
      if (which == u"missing" || which == u"text") {
        QCOMPARE(e.Number(), DbError::kGeneralFailure);
        QVERIFY(e.Description().contains(s.dbFile));
      }
      if (which == u"oracle") QVERIFY(e.Description().contains(u"Driver not loaded"_qs));
    }
    QVERIFY(!SharedConnection::IsOpen());
    // Nothing was created by the failed open.
    if (which == u"missing") QVERIFY(!QFile::exists(s.dbFile));
  }

  void sharedConnectionOpensAndReopens() {
    ScratchDatabase scratch(Dialect::Sqlite);
    InsertSystem(scratch.Db(), QStringLiteral("S1"), QStringLiteral("one"), 1);
    ConnectionSettings s;
    s.dbType = QStringLiteral("0");
    // The shared connection opens the same file as the scratch database, so it must see the row
    // inserted above.
    s.dbFile = scratch.Location();
    SharedConnection::Open(s);
    QVERIFY(SharedConnection::IsOpen());
    const auto anySystem = [](const Database& db) {
      return db.Exists(QStringLiteral("SELECT SyI_Serialnumber FROM Systems_Info"));
    };
    QCOMPARE(RunOnDatabase([](const Database& db) { return db.GetDialect(); }), Dialect::Sqlite);
    QVERIFY(RunOnDatabase(anySystem));
    // Reopen() takes no settings, so it has to reuse those given to Open().
    SharedConnection::Reopen();
    QVERIFY(RunOnDatabase(anySystem));
    SharedConnection::Close();
    QVERIFY(!SharedConnection::IsOpen());
    // The function passed in does nothing, so the exception can come just from RunOnDatabase
    // finding no open connection.
    QVERIFY_THROWS_EXCEPTION(DbError, RunOnDatabase([](const Database&) {}));
  }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
