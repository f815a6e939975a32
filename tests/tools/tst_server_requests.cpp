/*
 * Drives a RequestDesk with request rows written straight into Terminal_Requests, as a client
 * would write them. A test builds a SimNetwork at a fixed moment, posts rows, calls Poll with
 * moments of its own choosing, and reads back the rows and the tables a request may touch. No real
 * time passes: a delay is tested by handing Poll a later moment. Poll returns how many rows it
 * answered, so its result is checked along with the database and the BypassBook, which is kept
 * outside the database.
 */
#include <QTest>

#include "SimFixture.h"
#include "server-sim/BypassBook.h"
#include "server-sim/RequestDesk.h"
#include "server-sim/RequestParsing.h"
#include "support/TestDatabases.h"

namespace {

// Fixed, so that due times can be written as offsets from it and do not depend on when the tests
// run.
const Moment kStart = MakeMoment(2026, 5, 4, 10, 0, 0);
// A null that still has the type of a string: it is stored as SQL NULL, which the table below
// tests apart from an empty text.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// Writes the row as open: completed 0 and reply 0, so a value other than 0 found later was put
// there by a desk. The attributes are a QVariant and not a QString so that a case can post NULL.
// No time is written with the row.
void Post(const Database& db, const QString& serial, int type, const QVariant& attributes) {
  db.Execute(QStringLiteral("INSERT INTO Terminal_Requests (TrmReq_SyI_Serialnumber, "
                            "TrmReq_Requesttype, TrmReq_Attributes, TrmReq_Requestcompleted, "
                            "TrmReq_Requestreply) VALUES (?, ?, ?, 0, 0)"),
             {serial, type, attributes});
}

struct RequestRow {
  int completed;
  int reply;
};

// The query has no ORDER BY, so a test with several rows must not depend on which comes first.
// Both columns are dereferenced unchecked and so must not be NULL.
std::vector<RequestRow> RequestRows(const Database& db) {
  std::vector<RequestRow> rows;
  Query q = db.Select(
      QStringLiteral("SELECT TrmReq_Requestcompleted, TrmReq_Requestreply FROM Terminal_Requests"));
  while (q.Next()) rows.push_back({*q.Int(0), *q.Int(1)});
  return rows;
}

// Everything a request may change, in one text.
QString State(const Database& db) {
  // The number beside each query is how many cells are read from a row and must match its SELECT
  // list. Terminal_Requests is not among the tables, so posting or answering a request does not by
  // itself alter the text.
  const std::pair<const char*, int> tables[] = {
      {"SELECT SyCC_SyI_Serialnumber, SyCC_Alarmcondition, SyCC_RelayBcondition FROM "
       "Systems_Current_Condition",
       3},
      {"SELECT SeCC_SyI_Serialnumber, SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
       "SeCC_Alarmcondition FROM Sensors_Current_Condition",
       5},
      {"SELECT Event_SyI_Serialnumber, Event_SystemEventSN, Event_EventSource, Event_Info1 FROM "
       "Events_1",
       4},
      {"SELECT SyI_Serialnumber, SyI_EventsTable_Pagebyteswritt, SyI_EventsTable_Lastpagesn FROM "
       "Systems_Info",
       3},
  };
  QStringList lines;
  for (const auto& [sql, columns] : tables) {
    Rows rows = db.SelectRows(QString::fromLatin1(sql));
    QStringList table;
    for (int r = 0; r < rows.Count(); ++r) {
      QStringList cells;
      for (int c = 0; c < columns; ++c) cells << rows.Text(r, c);
      table << cells.join(u'|');
    }
    // The queries name no order, so the rows are sorted within their table; the tables keep their
    // own order. Two snapshots of the same data therefore give the same text.
    table.sort();
    lines << table;
  }
  return lines.join(u'\n');
}

// Gives -1 both for no row and for NULL, so a missing row cannot pass for a relay or an alarm
// condition of 0.
int Int(const Database& db, const QString& sql, const Values& values) {
  Rows rows = db.SelectRows(sql, values);
  return rows.IsEmpty() ? -1 : rows.Int(0, 0).value_or(-1);
}

}  // namespace

class TestServerRequests : public QObject {
  Q_OBJECT

 private slots:
  void answersEachRequest_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("attributes");
    QTest::addColumn<int>("reply");
    // Empty or "unchanged" means State reads as before; "mode 2" and "relay 0" name the value
    // expected in a column; "alarm cleared" allows one cell to differ; anything else is the text
    // of the logged event.
    QTest::addColumn<QString>("change");  // what the state of the system reads afterwards

    struct Case {
      const char* name;
      const char* serial;
      int type;
      QVariant attributes;
      int reply;
      const char* change;
    };
    const auto text = [](const char* t) { return QVariant(QString::fromUtf8(t)); };
    // The attributes are fields parted by semicolons, the code first. The replies expected are 1
    // done, 2 wrong code, 3 offline or unknown, 4 being programmed, 5 no automatic mode, 6 point
    // not in use, 7 not understood. The order of the checks is tested too: on the offline SX-C,
    // "x" gives 7 but "0000;1" gives 3, so the text is judged before the connection, and the
    // connection before the code.
    const std::vector<Case> cases = {
        {"automatic mode", "SX-A", 1, text("1234;2"), 1, "mode 2"},
        {"mode on", "SX-A", 1, text("1234;1"), 1, "mode 1"},
        {"older: on with a delay as typed", "SX-'B", 1, text("1234;1;024"), 1, "mode 1"},
        {"older: off", "SX-'B", 1, text("1234;0;0"), 1, "mode 0"},
        {"older: no automatic mode", "SX-'B", 1, text("1234;2;0"), 5, ""},
        {"older: no delay", "SX-'B", 1, text("1234;1"), 7, ""},
        {"newer: a delay", "SX-A", 1, text("1234;1;3"), 7, ""},
        {"relay off", "SX-A", 2, text("1234;0"), 1, "relay 0"},
        {"relay on", "SX-'B", 2, text("1234;1"), 1, "relay 1"},
        {"bypass", "SX-A", 3, text("1234;1;1"), 1, "bypass event 2;1;8"},
        {"bypass ended", "SX-A", 3, text("1234;1;0"), 1, "unchanged"},
        {"bypass on a system never logged", "SX-'B", 3, text("1234;1;1"), 1, "alarm cleared"},
        {"bypass of a point not in use", "SX-A", 3, text("1234;2;1"), 6, ""},
        {"bypass of a point it lacks", "SX-A", 3, text("1234;20;1"), 6, ""},
        {"wrong code", "SX-A", 2, text("4321;0"), 2, ""},
        {"code too long to type", "SX-A", 2, text("123456789;0"), 2, ""},
        {"offline", "SX-C", 2, text("1234;1"), 3, ""},
        {"offline before the code", "SX-C", 2, text("0000;1"), 3, ""},
        {"being programmed", "SX-D", 2, text("1234;1"), 4, ""},
        {"unknown system", "SX-Z", 2, text("1234;1"), 3, ""},
        {"unknown type", "SX-A", 4, text("1234;1"), 7, ""},
        {"too few fields", "SX-A", 3, text("1234;1"), 7, ""},
        {"too many fields", "SX-A", 2, text("1234;1;1"), 7, ""},
        {"letter in the code", "SX-A", 2, text("12a4;1"), 7, ""},
        {"empty field", "SX-A", 2, text("1234;"), 7, ""},
        {"space", "SX-A", 2, text("1234; 1"), 7, ""},
        {"sign", "SX-A", 2, text("1234;+1"), 7, ""},
        {"mode out of range", "SX-A", 1, text("1234;3"), 7, ""},
        {"point out of range", "SX-A", 3, text("1234;21;1"), 7, ""},
        {"delay over 24", "SX-'B", 1, text("1234;1;25"), 7, ""},
        {"empty text", "SX-A", 2, text(""), 7, ""},
        {"NULL text", "SX-A", 2, kNull, 7, ""},
        {"not understood before offline", "SX-C", 2, text("x"), 7, ""},
    };
    // Every case runs once per engine, and the engine's name leads the row's name so that a
    // failure tells which one it was.
    for (Dialect engine : TestEngines())
      for (const Case& c : cases)
        QTest::addRow("%s: %s", qPrintable(EngineName(engine)), c.name)
            << static_cast<int>(engine) << QString::fromUtf8(c.serial) << c.type << c.attributes
            << c.reply << QString::fromUtf8(c.change);
  }

  void answersEachRequest() {
    QFETCH(QString, serial);
    QFETCH(int, type);
    QFETCH(QVariant, attributes);
    QFETCH(int, reply);
    QFETCH(QString, change);
    SimNetwork net(kStart);
    const Database& db = net.db;
    // Puts point 1 of every system out of bounds and in alarm, since a bypass shows in the tables
    // only if there is an alarm to clear.
    db.Execute(
        QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=12, "
                       "SeCC_Outofbounds=1, SeCC_Alarmcondition=1 WHERE SeCC_Sensornumber=1"));
    const QString before = State(db);
    Post(db, serial, type, attributes);

    // With no delay the first poll answers. The desk already exists at this point, so the test
    // relies on it heeding later changes to net.config.
    net.config.replyDelayMs = 0;
    RequestDesk& desk = net.desk;
    const BypassBook& bypasses = net.bypasses;
    QCOMPARE(desk.Poll(db, kStart), 1);

    // Completed with the reply, and left for the client to delete.
    const std::vector<RequestRow> rows = RequestRows(db);
    QCOMPARE(rows.size(), size_t(1));
    QVERIFY(rows[0].completed != 0);
    QCOMPARE(rows[0].reply, reply);

    const PointKey point{serial, 1};
    const Values system{serial};
    if (change.isEmpty() || change == u"unchanged") {
      QCOMPARE(State(db), before);
    } else if (change == u"alarm cleared") {
      // The sensor's line holds number, value, out of bounds and alarm after the serial:
      // "|1|12|1|1" must become "|1|12|1|0". As the whole text is compared, an event logged for
      // this system would fail the test.
      QCOMPARE(State(db),
               QString(before).replace(serial + u"|1|12|1|1"_qs, serial + u"|1|12|1|0"_qs));
    } else if (change.startsWith(u"mode ")) {
      QCOMPARE(
          Int(db,
              u"SELECT SyCC_Alarmcondition FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"_qs,
              system),
          change.mid(5).toInt());
    } else if (change.startsWith(u"relay ")) {
      QCOMPARE(
          Int(db,
              u"SELECT SyCC_RelayBcondition FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"_qs,
              system),
          change.mid(6).toInt());
    } else {
      // A bypass: the point is out of alarm, and the log has the event of this application.
      Rows event = db.SelectRows(
          u"SELECT Event_EventSource, Event_Info1, Event_Ack FROM Events_1 WHERE Event_SyI_Serialnumber=? AND Event_SystemEventSN=2"_qs,
          system);
      // The event is looked up by its number in the system's own log, 2. For "1234;1;1" its text
      // must read "2;1;8", which the case writes as "bypass event 2;1;8".
      QCOMPARE(event.Count(), 1);
      QCOMPARE(*event.Int(0, 0), 25);
      QCOMPARE(u"bypass event "_qs + event.Text(0, 1), change);
      QCOMPARE(*event.Int(0, 2), 0);
      QCOMPARE(
          Int(db,
              u"SELECT SyI_EventsTable_Pagebyteswritt FROM Systems_Info WHERE SyI_Serialnumber=?"_qs,
              system),
          32);
      QCOMPARE(
          Int(db,
              u"SELECT SeCC_Alarmcondition FROM Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=1"_qs,
              system),
          0);
    }
    // A bypass that is granted must hold exactly when the last field is 1: "1234;1;0" also gets
    // reply 1 but leaves the point not bypassed. Any other request, refused ones included, must
    // leave none behind.
    if (reply == 1 && type == 3)
      QCOMPARE(bypasses.IsBypassed(point, kStart), attributes.toString().endsWith(u";1"));
    else
      QVERIFY(!bypasses.IsBypassed(point, kStart));

    // Seen once: a second look finds nothing to do.
    QCOMPARE(desk.Poll(db, kStart.addSecs(5)), 0);
  }

  void waitsTheReplyDelay_data() { AddEngineRows(); }
  // The row carries no time, so the delay counts from the first poll that sees it, here at kStart.
  // The limit is inclusive: 1499 ms later the row is still open, at 1500 ms it is answered.
  void waitsTheReplyDelay() {
    SimNetwork net(kStart);  // replies after 1500 ms
    const Database& db = net.db;
    RequestDesk& desk = net.desk;
    Post(db, u"SX-A"_qs, 2, u"1234;0"_qs);
    QCOMPARE(desk.Poll(db, kStart), 0);
    QCOMPARE(desk.Poll(db, kStart.addMSecs(1499)), 0);
    QCOMPARE(RequestRows(db)[0].completed, 0);
    QCOMPARE(desk.Poll(db, kStart.addMSecs(1500)), 1);
    QCOMPARE(RequestRows(db)[0].reply, 1);
  }

  void answersNeverOrAlwaysTheSame_data() { AddEngineRows(); }
  // Two settings that override the normal answer, tried in turn on one row. That row would earn
  // reply 1, so the 4 can only come from fixedReply, and the unchanged State shows that a fixed
  // reply does not carry out the request.
  void answersNeverOrAlwaysTheSame() {
    SimNetwork net(kStart);
    const Database& db = net.db;
    const QString before = State(db);
    Post(db, u"SX-A"_qs, 2, u"1234;0"_qs);

    net.config.neverAnswer = true;
    QCOMPARE(net.desk.Poll(db, kStart), 0);
    QCOMPARE(net.desk.Poll(db, kStart.addSecs(120)), 0);
    QCOMPARE(RequestRows(db)[0].completed, 0);

    ServerConfig fixed;
    fixed.replyDelayMs = 0;
    fixed.fixedReply = 4;
    // A second desk with its own configuration. The first is not polled again, so the open row is
    // left to this one.
    RequestDesk stubborn(fixed, net.bypasses);
    QCOMPARE(stubborn.Poll(db, kStart), 1);
    QCOMPARE(RequestRows(db)[0].reply, 4);
    QCOMPARE(State(db), before);
  }

  void aRequestGoneMeanwhileIsLeftAlone_data() { AddEngineRows(); }
  void aRequestGoneMeanwhileIsLeftAlone() {
    SimNetwork net(kStart);
    const Database& db = net.db;
    const QString before = State(db);
    RequestDesk& desk = net.desk;
    const BypassBook& bypasses = net.bypasses;
    // A bypass would leave traces in the alarm, the log and the book, so acting on the deleted row
    // could not go unnoticed.
    Post(db, u"SX-A"_qs, 3, u"1234;1;1"_qs);
    // Lets the desk see the row and start its delay; without this poll there would be nothing to
    // forget.
    QCOMPARE(desk.Poll(db, kStart), 0);
    // The client gave up and deleted its row before the reply was due.
    db.Execute(QStringLiteral("DELETE FROM Terminal_Requests"));
    QCOMPARE(desk.Poll(db, kStart.addSecs(2)), 0);
    QCOMPARE(State(db), before);
    QVERIFY(!bypasses.IsBypassed({u"SX-A"_qs, 1}, kStart));
    // A new row with the same values later waits its own delay.
    Post(db, u"SX-A"_qs, 3, u"1234;1;1"_qs);
    // First seen at 3 s, the new row is due at 4.5 s. Had the desk kept the time of the deleted
    // row, due at 1.5 s, it would answer here already.
    QCOMPARE(desk.Poll(db, kStart.addSecs(3)), 0);
    QCOMPARE(desk.Poll(db, kStart.addSecs(5)), 1);
  }

  void identicalRowsAreAnsweredTogetherAndActedOnOnce_data() { AddEngineRows(); }
  // The two bypass rows are alike in every value posted, so one answer serves both. Poll still
  // counts rows, hence 3 with the relay request, while the log gets a single event with source 25.
  void identicalRowsAreAnsweredTogetherAndActedOnOnce() {
    SimNetwork net(kStart);
    const Database& db = net.db;
    net.config.replyDelayMs = 0;
    RequestDesk& desk = net.desk;
    Post(db, u"SX-A"_qs, 3, u"1234;1;1"_qs);
    Post(db, u"SX-A"_qs, 3, u"1234;1;1"_qs);
    Post(db, u"SX-A"_qs, 2, u"1234;0"_qs);
    QCOMPARE(desk.Poll(db, kStart), 3);
    for (const RequestRow& row : RequestRows(db)) QCOMPARE(row.reply, 1);
    QCOMPARE(Int(db, u"SELECT COUNT(*) FROM Events_1 WHERE Event_EventSource=25"_qs, {}), 1);
  }

  // All before the first semicolon becomes four stars, whatever its length, so the eight digits of
  // "98765432" do not show even how many they were. A null text is written as NULL without quotes,
  // which tells it from an empty one.
  void theCodeIsNeverLogged() {
    QCOMPARE(LoggableAttributes(u"1234;5;1"_qs), u"\"****;5;1\""_qs);
    QCOMPARE(LoggableAttributes(u"98765432"_qs), u"\"****\""_qs);
    QCOMPARE(LoggableAttributes(QString()), u"NULL"_qs);
  }
};

QTEST_GUILESS_MAIN(TestServerRequests)
#include "tst_server_requests.moc"
