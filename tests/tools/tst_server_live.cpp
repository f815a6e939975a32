/*
 * Drives LiveTicker by hand on a small simulated network and checks what each tick writes to the
 * database. The tests pass the time to Tick() themselves, so delays of seconds or hours are exact
 * and nothing waits. A typical test sets a reading or a power setting, ticks, and reads
 * conditions, events, messages or records back through the helpers at the top. The last two tests
 * cover failure: a tick that throws must leave no trace, and a lost connection must be opened
 * again at its retry time.
 */
#include <QTest>

#include "EventFormCheck.h"
#include "SimFixture.h"
#include "server-sim/BypassBook.h"
#include "server-sim/DatabaseLink.h"
#include "server-sim/LiveTicker.h"
#include "support/TestDatabases.h"

namespace {

// A full hour, so that times on the 10-minute grid, such as kStart + 600 s, are easy to tell from
// the time of the tick.
const Moment kStart = MakeMoment(2026, 5, 4, 10, 0, 0);
const QString kA = QStringLiteral("SX-A");

// No power failure unless a test asks for one.
ServerConfig Quiet() {
  ServerConfig config;
  // A mean of about 31,700 years makes a failure within a test's few hours practically impossible.
  // Zero is the other extreme: every input fails at the first tick.
  config.powerFailMeanSeconds = 1e12;
  return config;
}

// Steers point 1 of a system: the next tick goes on from the stored value, so this must be called
// before the tick that should react to it.
void SetReading(const Database& db, const QString& serial, double value) {
  db.Execute(QStringLiteral("UPDATE Sensors_Current_Condition SET SeCC_Currvalue=? WHERE "
                            "SeCC_SyI_Serialnumber=? AND SeCC_Sensornumber=1"),
             {value, serial});
}

struct Condition {
  double value;
  int out;
  int alarm;
};

// Reads the stored state of point 1. The row has to exist and its three columns must not be NULL,
// as they are dereferenced unchecked.
Condition PointCondition(const Database& db, const QString& serial) {
  Rows r =
      db.SelectRows(QStringLiteral("SELECT SeCC_Currvalue, SeCC_Outofbounds, SeCC_Alarmcondition "
                                   "FROM Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=? "
                                   "AND SeCC_Sensornumber=1"),
                    {serial});
  return {*r.Double(0, 0), *r.Int(0, 1), *r.Int(0, 2)};
}

struct Event {
  int sequence, source, condition, ack;
  std::optional<double> value;
  QString info;
};

// The system's events after the fixture's first, in order.
std::vector<Event> NewEvents(const Database& db, const QString& serial) {
  std::vector<Event> events;
  Query q =
      db.Select(QStringLiteral("SELECT Event_SystemEventSN, Event_EventSource, Event_Condition, "
                               "Event_Ack, Event_Value, Event_Info1 FROM Events_1 WHERE "
                               "Event_SyI_Serialnumber=? AND Event_SystemEventSN>1"),
                {serial});
  while (q.Next())
    events.push_back({*q.Int(0), *q.Int(1), *q.Int(2), *q.Int(3), q.Double(4), q.Text(5)});
  // The query sets no order, so the rows are sorted here before their numbers are compared and the
  // callers index into them.
  std::sort(events.begin(), events.end(),
            [](const Event& a, const Event& b) { return a.sequence < b.sequence; });
  for (size_t i = 0; i < events.size(); ++i) {
    // The fixture's event has number 1, so the new ones must be 2, 3, 4 and so on. This is a
    // warning because QVERIFY returns without a value and can't be used in a function that returns
    // one.
    if (events[i].sequence != int(i) + 2) qWarning("event numbers skip");
    if (!EventFormProblem(events[i].source, events[i].condition, events[i].value, 0, events[i].info,
                          {1, 2})
             .isEmpty())
      qWarning("event %d does not decode", events[i].sequence);
  }
  return events;
}

int EventCounter(const Database& db, const QString& serial) {
  return *db.SelectRows(QStringLiteral("SELECT SyI_EventsTable_Pagebyteswritt FROM Systems_Info "
                                       "WHERE SyI_Serialnumber=?"),
                        {serial})
              .Int(0, 0);
}

struct Message {
  int number, type, recipients;
  std::optional<Moment> at;
};

// Keeps a NULL time as an empty optional and sorts by message number, so that [0] is the oldest
// message.
std::vector<Message> PointMessages(const Database& db, const QString& serial) {
  std::vector<Message> messages;
  Query q = db.Select(
      QStringLiteral("SELECT SeE_Eventnumber, SeE_Eventtype, SeE_Recipients, SeE_Recordeddatetime "
                     "FROM Sensors_Events WHERE SeE_SyI_Serialnumber=?"),
      {serial});
  while (q.Next()) messages.push_back({*q.Int(0), *q.Int(1), *q.Int(2), q.DateTime(3)});
  std::sort(messages.begin(), messages.end(),
            [](const Message& a, const Message& b) { return a.number < b.number; });
  return messages;
}

}  // namespace

class TestServerLive : public QObject {
  Q_OBJECT

 private slots:
  void aPointLeavingItsLimitsAlarmsAndIsNotified_data() { AddEngineRows(); }
  // Follows one excursion by the second: out of limits at 0, in alarm at 30, message handled at
  // 60, back within limits at 61. Ticks at 29 and 59 show that neither delay ends early.
  void aPointLeavingItsLimitsAlarmsAndIsNotified() {
    SimNetwork net(kStart, Quiet());
    const Database& db = net.db;
    LiveTicker& ticker = net.ticker;
    // Far above the upper limit of 10: no step of the walk brings it back.
    SetReading(db, kA, 140);

    ticker.Tick(db, kStart);
    Condition c = PointCondition(db, kA);
    // The tick may have moved the reading, so the test asks for a value above 100 rather than
    // exactly 140, and compares the event below with the stored value.
    QVERIFY(c.value > 100);
    QCOMPARE(c.out, 1);
    QCOMPARE(c.alarm, 0);
    std::vector<Event> events = NewEvents(db, kA);
    QCOMPARE(events.size(), size_t(1));
    QCOMPARE(events[0].source, 1);
    QCOMPARE(events[0].condition, 1);
    QCOMPARE(events[0].ack, 0);
    QCOMPARE(*events[0].value, c.value);
    // The counter covers the whole log: the fixture's event and the new one together give 32.
    QCOMPARE(EventCounter(db, kA), 32);
    std::vector<Message> messages = PointMessages(db, kA);
    QCOMPARE(messages.size(), size_t(1));
    QCOMPARE(messages[0].type, 1);
    QVERIFY(messages[0].recipients != 0);
    QCOMPARE(*messages[0].at, kStart);

    ticker.Tick(db, kStart.addSecs(29));
    QCOMPARE(PointCondition(db, kA).alarm, 0);
    ticker.Tick(db, kStart.addSecs(30));
    QCOMPARE(PointCondition(db, kA).alarm, 1);
    // Going into alarm changes the flag but adds no event; the one from leaving the limits remains
    // the only new one.
    QCOMPARE(NewEvents(db, kA).size(), size_t(1));

    ticker.Tick(db, kStart.addSecs(59));
    QVERIFY(PointMessages(db, kA)[0].recipients != 0);
    ticker.Tick(db, kStart.addSecs(60));
    // Recipients drop to 0 once the message is handled, and the same tick logs an event with
    // source 24.
    QCOMPARE(PointMessages(db, kA)[0].recipients, 0);
    events = NewEvents(db, kA);
    QCOMPARE(events.size(), size_t(2));
    QCOMPARE(events[1].source, 24);
    QCOMPARE(events[1].info, u"1;0"_qs);

    // Back within its limits: out of alarm at once, with its event and message.
    SetReading(db, kA, 5);
    // Leaving the limits took 30 seconds to become an alarm; the return has no delay, and one tick
    // clears both flags.
    ticker.Tick(db, kStart.addSecs(61));
    c = PointCondition(db, kA);
    QCOMPARE(c.out, 0);
    QCOMPARE(c.alarm, 0);
    events = NewEvents(db, kA);
    QCOMPARE(events.size(), size_t(3));
    QCOMPARE(events[2].source, 1);
    QCOMPARE(events[2].condition, 0);
    messages = PointMessages(db, kA);
    QCOMPARE(messages.size(), size_t(2));
    QCOMPARE(messages[1].type, 0);
    QCOMPARE(messages[1].number, 2);
  }

  void aSystemNeverLoggedGetsMessagesButNoEvents_data() { AddEngineRows(); }
  void aSystemNeverLoggedGetsMessagesButNoEvents() {
    SimNetwork net(kStart, Quiet());
    const Database& db = net.db;
    LiveTicker& ticker = net.ticker;
    // The apostrophe in the serial number also shows that the statements take it as a bound value;
    // pasted into the SQL it would end the text early.
    const QString b = u"SX-'B"_qs;
    SetReading(db, b, -50);
    ticker.Tick(db, kStart);
    QCOMPARE(PointCondition(db, b).out, 1);
    QCOMPARE(PointMessages(db, b).size(), size_t(1));
    QVERIFY(
        !db.Exists(QStringLiteral("SELECT 1 FROM Events_1 WHERE Event_SyI_Serialnumber=?"), {b}));
    QVERIFY(!db.Exists(QStringLiteral("SELECT 1 FROM Records WHERE Rec_SyI_Serialnumber=?"), {b}));
    QCOMPARE(EventCounter(db, b), 0);
  }

  void aBypassedPointRaisesNothing_data() { AddEngineRows(); }
  // A bypass silences a point but doesn't hide its state: the out-of-limits flag still follows the
  // reading, while alarm, events and messages stay away.
  void aBypassedPointRaisesNothing() {
    SimNetwork net(kStart, Quiet());
    const Database& db = net.db;
    LiveTicker& ticker = net.ticker;
    net.bypasses.Bypass({kA, 1}, kStart.addSecs(3600));
    SetReading(db, kA, 140);
    ticker.Tick(db, kStart);
    // 120 seconds is past both the 30-second alarm delay and the 60 seconds after which a message
    // is handled, so nothing is merely late.
    ticker.Tick(db, kStart.addSecs(120));
    const Condition c = PointCondition(db, kA);
    QCOMPARE(c.out, 1);
    QCOMPARE(c.alarm, 0);
    QVERIFY(NewEvents(db, kA).empty());
    QVERIFY(PointMessages(db, kA).empty());
  }

  void recordsComeAtTheirInterval_data() { AddEngineRows(); }
  // The fixture starts with two records, and the next is due 600 seconds after kStart. Ticks just
  // before and after show when it is written.
  void recordsComeAtTheirInterval() {
    SimNetwork net(kStart, Quiet());
    const Database& db = net.db;
    LiveTicker& ticker = net.ticker;
    const auto records = [&] {
      std::vector<std::pair<int, Moment>> rows;
      Query q = db.Select(QStringLiteral(
          "SELECT Rec_SensRecSN, Rec_Datetime FROM Records WHERE Rec_SyI_Serialnumber='SX-A'"));
      while (q.Next()) rows.push_back({*q.Int(0), *q.DateTime(1)});
      std::sort(rows.begin(), rows.end());
      return rows;
    };
    ticker.Tick(db, kStart.addSecs(599));
    QCOMPARE(records().size(), size_t(2));
    ticker.Tick(db, kStart.addSecs(601));
    QCOMPARE(records().size(), size_t(3));
    // The record carries the time it was due, 600, and not that of the tick, 601.
    QCOMPARE(records().back(), std::make_pair(3, kStart.addSecs(600)));
    ticker.Tick(db, kStart.addSecs(700));
    QCOMPARE(records().size(), size_t(3));
    // After a long pause, one record now rather than every one missed.
    ticker.Tick(db, kStart.addSecs(3 * 3600 + 125));
    QCOMPARE(records().size(), size_t(4));
    // The tick comes at 10925 seconds. The record is stamped 10800, the latest due time, and takes
    // the next number, so a pause leaves a gap in time but none in the numbers.
    QCOMPARE(records().back(), std::make_pair(4, kStart.addSecs(3 * 3600)));
    Rows counters = db.SelectRows(QStringLiteral(
        "SELECT SeI_RecordsTable_Pagebyteswrit, SeI_RecordsTable_Lastpagesn FROM Sensors_Info "
        "WHERE SeI_SyI_Serialnumber='SX-A' AND SeI_Sensornumber=1"));
    // Four records at 8 bytes each make 32 bytes, which still lie on page 1.
    QCOMPARE(*counters.Int(0, 0), 4 * 8);
    QCOMPARE(*counters.Int(0, 1), 1);
  }

  void onlyConnectedSystemsMoveAndTheirClockFollows_data() { AddEngineRows(); }
  // Of the four systems two are connected. The rest must keep their clock, their reading and their
  // power state, even though the config makes every input that is touched fail.
  void onlyConnectedSystemsMoveAndTheirClockFollows() {
    ServerConfig config;
    config.powerFailMeanSeconds = 0;  // every input fails at once
    // The network starts an hour before the tick, so a clock that was moved can't be mistaken for
    // one left alone.
    SimNetwork net(kStart.addSecs(-3600), config);
    const Database& db = net.db;
    LiveTicker& ticker = net.ticker;
    // The extra 250 ms must not reach the stored clock, which is compared with the whole second
    // below.
    const TickSummary summary = ticker.Tick(db, kStart.addMSecs(250));
    QCOMPARE(summary.systems, 2);
    Rows clocks = db.SelectRows(
        QStringLiteral("SELECT SyCC_SyI_Serialnumber, SyCC_Rtc FROM Systems_Current_Condition"));
    for (int r = 0; r < clocks.Count(); ++r) {
      const bool connected = clocks.Text(r, 0) == kA || clocks.Text(r, 0) == u"SX-'B";
      QCOMPARE(*clocks.DateTime(r, 1), connected ? kStart : kStart.addSecs(-3600));
    }
    for (const char* serial : {"SX-C", "SX-D"}) {
      QCOMPARE(PointCondition(db, QString::fromLatin1(serial)).value, 5.0);
      QVERIFY(!db.Exists(QStringLiteral("SELECT 1 FROM Powermonitoring_Current_Condit WHERE "
                                        "PmCC_SyI_Serialnumber=? AND PmCC_Powerfault<>0"),
                         {QString::fromLatin1(serial)}));
    }
  }

  void powerFailsAndReturns_data() { AddEngineRows(); }
  // Makes every input fail in one tick and return in a later one, and checks the state, the events
  // and the messages on the way.
  void powerFailsAndReturns() {
    SimNetwork net(kStart, Quiet());
    const Database& db = net.db;
    // The ticker goes by net.config at each tick, so the test can change the odds while it runs.
    // The huge return mean keeps the power from coming back on its own.
    net.config.powerFailMeanSeconds = 0;
    net.config.powerReturnMeanSeconds = 1e12;
    net.ticker.Tick(db, kStart);
    const auto faults = [&] {
      Rows r = db.SelectRows(
          QStringLiteral("SELECT PmCC_Powernumber, PmCC_Powerfault, PmCC_Powercondition FROM "
                         "Powermonitoring_Current_Condit WHERE PmCC_SyI_Serialnumber='SX-A'"));
      r.SortBy({{u"PmCC_Powernumber"_qs}});
      // Fault and condition of input 1, then of input 2. The sort above makes these positions
      // reliable, since the query sets no order.
      return std::vector<int>{*r.Int(0, 1), *r.Int(0, 2), *r.Int(1, 1), *r.Int(1, 2)};
    };
    QCOMPARE(faults(), (std::vector<int>{1, 1, 1, 1}));
    std::vector<Event> events = NewEvents(db, kA);
    QCOMPARE(events.size(), size_t(2));
    // The supply in its own form; input 2 as the first of one further input (k = 1), with the
    // supply's state in bit 0.
    QCOMPARE(events[0].source, 21);
    QCOMPARE(events[0].condition, 1);
    QCOMPARE(events[1].source, 21);
    // 16 marks the first further input, 2 is its own fault and 1 that of the supply, which gives
    // 19.
    QCOMPARE(events[1].condition, 16 + 2 + 1);
    Rows words =
        db.SelectRows(QStringLiteral("SELECT PmE_Eventpowercondition, PmE_Recipients FROM "
                                     "Powermonitoring_Events WHERE PmE_SyI_Serialnumber='SX-A'"));
    QCOMPARE(words.Count(), 2);
    for (int r = 0; r < 2; ++r) {
      // Both messages carry the combined 19, unlike the events, where the supply has its own form
      // with 1.
      QCOMPARE(*words.Int(r, 0), 19);
      QVERIFY(*words.Int(r, 1) != 0);
    }

    net.config = Quiet();
    net.config.powerReturnMeanSeconds = 0;
    net.ticker.Tick(db, kStart.addSecs(10));
    QCOMPARE(faults(), (std::vector<int>{0, 0, 0, 0}));
    events = NewEvents(db, kA);
    QCOMPARE(events.size(), size_t(4));
    QCOMPARE(events[2].condition, 0);
    // Both fault bits are clear again, and the 16 that names the further input remains.
    QCOMPARE(events[3].condition, 16);
  }

  // Takes the Records table away so that the tick fails after its other changes, and expects them
  // all to be rolled back. Then it restores the table and expects the work to be done as if for
  // the first time.
  void aFailedTickLeavesNoHalfChange() {
    SimNetwork net(kStart, Quiet(), Dialect::Sqlite);
    const Database& db = net.db;
    LiveTicker& ticker = net.ticker;
    SetReading(db, kA, 140);
    // The record due at the end of the tick cannot be written.
    db.Execute(QStringLiteral("ALTER TABLE Records RENAME TO Records_Away"));
    QVERIFY_THROWS_EXCEPTION(DbError, ticker.Tick(db, kStart.addSecs(600)));
    QCOMPARE(PointCondition(db, kA).out, 0);
    QVERIFY(NewEvents(db, kA).empty());
    QVERIFY(PointMessages(db, kA).empty());
    // The clock must stay at kStart too; had it moved on, the database would claim a tick that
    // never took effect.
    QCOMPARE(*db.SelectRows(QStringLiteral("SELECT SyCC_Rtc FROM Systems_Current_Condition WHERE "
                                           "SyCC_SyI_Serialnumber='SX-A'"))
                  .DateTime(0, 0),
             kStart);
    // Once it can, the next tick does the whole work.
    db.Execute(QStringLiteral("ALTER TABLE Records_Away RENAME TO Records"));
    ticker.Tick(db, kStart.addSecs(603));
    QCOMPARE(PointCondition(db, kA).out, 1);
    // One event and record number 3: the failed tick has neither used up a number nor made the
    // point count as already reported.
    QCOMPARE(NewEvents(db, kA).size(), size_t(1));
    QVERIFY(db.Exists(QStringLiteral(
        "SELECT 1 FROM Records WHERE Rec_SyI_Serialnumber='SX-A' AND Rec_SensRecSN=3")));
  }

  // Ends the link's server process from a second connection, lets a tick run into it, and follows
  // the link through its retry time. Skipped when no server is set up.
  void aLostPostgresConnectionIsOpenedAgain() {
    if (!TestEngines().contains(Dialect::Postgres)) QSKIP("no PostgreSQL server named");
    ScratchDatabase scratch(Dialect::Postgres);
    AddSimNetwork(scratch.Db(), kStart);
    DatabaseTarget target;
    target.dialect = Dialect::Postgres;
    target.keywords = scratch.Location();
    // The 3000 is the retry time in milliseconds: after a failure at kStart, Get() gives null at 2
    // seconds and a connection at 3.
    DatabaseLink link(target, u"link"_qs, 3000);
    link.OpenFirst();
    const Database* db = link.Get(kStart);
    QVERIFY(db);
    const int pid = *db->SelectRows(QStringLiteral("SELECT pg_backend_pid()")).Int(0, 0);
    scratch.Db().Execute(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});

    const ServerConfig config = Quiet();
    BypassBook bypasses;
    // The ticker goes on using the config and the bypass book after construction, so both are
    // declared before it and outlive it.
    LiveTicker ticker(config, bypasses, 1);
    try {
      ticker.Tick(*db, kStart);
      QFAIL("a tick on a closed connection went through");
    } catch (const DbError& e) {
      QVERIFY(!link.Failed(e, kStart));
    }
    QVERIFY(!link.Get(kStart.addSecs(2)));  // not before the retry time
    // Takes a new pointer after the failure; the one from before belongs to the lost connection.
    // The ticker can be kept, as it is given the database at each tick.
    db = link.Get(kStart.addSecs(3));
    QVERIFY(db);
    QCOMPARE(ticker.Tick(*db, kStart.addSecs(3)).systems, 2);
  }
};

QTEST_GUILESS_MAIN(TestServerLive)
#include "tst_server_live.moc"
