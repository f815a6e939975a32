/*
 * Reads looks out of scratch databases with ReadNetworkLook and checks the counts per system, the
 * order, the message texts, the number of statements and the pulse. The demo tests share one
 * generated database per engine, built on first use and only read afterwards. Tests that add rows
 * make a scratch database of their own, so they can't disturb the demo. The data slots supply the
 * engines, and the test bodies reach theirs through CurrentEngine.
 */
#include <QTest>
#include <map>
#include <memory>

#include "demo-db/DemoGenerator.h"
#include "status/StatusFixture.h"
#include "support/TestDatabases.h"
#include "watch/NetworkLook.h"

using namespace fixture;

namespace {

// Does nothing with the text it is given; it is the callback handed to GenerateDemo.
void Quiet(const QString&) {}

// The result points into the look passed in, so that look has to be a variable that outlives the
// pointer; a temporary would leave it dangling. It is null when no system has the serial, which
// callers check before using it.
const SystemLook* Find(const NetworkLook& look, const QString& serial) {
  for (const SystemLook& s : look)
    if (s.serial == serial) return &s;
  return nullptr;
}

// Systems in use with one point each and a state row, for the size of a network alone.
void AddPlainSystems(const Database& db, int count) {
  // One transaction holds all the rows: 1000 systems take 4000 calls of the helpers, which would
  // be slow if committed one by one.
  Transaction transaction(db);
  for (int i = 0; i < count; ++i) {
    // The number is padded to five digits, so i = 7 gives SX-00007.
    const QString serial = QStringLiteral("SX-%1").arg(i, 5, 10, QChar(u'0'));
    AddSystem(db, serial, 1);
    AddState(db, serial);
    AddPoint(db, serial, {.number = 1});
    AddPointState(db, serial, 1);
  }
  transaction.Commit();
}

// Counts the calls made to the second argument of ReadNetworkLook, taken as one per statement. The
// look itself is dropped.
int StatementsOfLook(const Database& db) {
  int statements = 0;
  ReadNetworkLook(db, [&](const QString&) { ++statements; });
  return statements;
}

}  // namespace

class TestNetworkLook : public QObject {
  Q_OBJECT

  std::map<Dialect, std::unique_ptr<ScratchDatabase>> demos_;

  // Builds the demo on the first call for an engine and hands out the same database after that.
  // Tests that use it must not write to it, or their results would depend on the order they run
  // in.
  const Database& Demo() {
    // Looking up a new engine puts an empty pointer in the map. The reference lets the assignment
    // below fill that same entry.
    auto& scratch = demos_[CurrentEngine()];
    if (!scratch) {
      // Starts without tables, which leaves their creation to GenerateDemo.
      scratch = std::make_unique<ScratchDatabase>(CurrentEngine(), ScratchDatabase::Tables::None);
      GeneratorOptions options;
      // A fixed moment keeps the demo's times from depending on the day of the run.
      options.now = MakeMoment(2026, 5, 4, 10, 0, 0);
      options.recordsDays = 0;
      options.eventMonths = 0;
      GenerateDemo(scratch->Db(), options, Quiet);
    }
    return scratch->Db();
  }

 private slots:
  // Rows are named by engine and serial, so a failure tells where it happened. The apostrophe in
  // SX-0'7 would break a statement that pasted the serial into its text unescaped.
  void demoSystems_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("outOfLimits");
    QTest::addColumn<int>("inAlarm");
    QTest::addColumn<int>("faults");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("powerFailure");
    QTest::addColumn<bool>("clock");
    struct Case {
      const char* serial;
      int online, out, alarm, faults, messages;
      bool power, clock;
    };
    // Out of limits counts the points not powered too; a message counts while it awaits its
    // recipients, point and power alike.
    const Case cases[] = {
        {"SX-1001", 1, 2, 1, 2, 4, true, true},   {"SX-1003", 1, 1, 0, 1, 0, false, true},
        {"SX-1004", 0, 0, 0, 0, 0, false, true},  {"SX-1005", 2, 0, 0, 0, 0, false, true},
        {"SX-1006", 1, 1, 1, 2, 3, false, true},  {"SX-0'7", 1, 1, 0, 0, 1, true, true},
        {"SX-1008", 1, 0, 0, 0, 0, false, false}, {"SX-1009", 1, 0, 0, 2, 0, false, true},
    };
    for (Dialect engine : TestEngines())
      for (const Case& c : cases)
        QTest::addRow("%s %s", qPrintable(EngineName(engine)), c.serial)
            << int(engine) << QString::fromUtf8(c.serial) << c.online << c.out << c.alarm
            << c.faults << c.messages << c.power << c.clock;
  }

  void demoSystems() {
    QFETCH(QString, serial);
    QFETCH(int, online);
    QFETCH(int, outOfLimits);
    QFETCH(int, inAlarm);
    QFETCH(int, faults);
    QFETCH(int, messages);
    QFETCH(bool, powerFailure);
    QFETCH(bool, clock);
    const NetworkLook look = ReadNetworkLook(Demo());
    const SystemLook* s = Find(look, serial);
    QVERIFY(s);
    QCOMPARE(s->online, online);
    QCOMPARE(s->outOfLimits, outOfLimits);
    QCOMPARE(s->inAlarm, inAlarm);
    QCOMPARE(int(s->faults.size()), faults);
    QCOMPARE(int(s->messages.size()), messages);
    QCOMPARE(s->powerFailure, powerFailure);
    // What is checked is whether the system has a clock reading, not its value; SX-1008 is the one
    // without.
    QCOMPARE(s->clock.has_value(), clock);
  }

  void demoOrderAndUse_data() { AddEngineRows(); }
  void demoOrderAndUse() {
    // By location; the retired system is in no selector and in no look.
    QStringList serials;
    // The loop keeps the returned look alive until it ends, so no variable is needed for it.
    for (const SystemLook& s : ReadNetworkLook(Demo())) serials << s.serial;
    // SX-0'7 stands between SX-1006 and SX-1008, which a sort by serial would not give.
    QCOMPARE(serials, QStringList({u"SX-1001"_qs, u"SX-1003"_qs, u"SX-1004"_qs, u"SX-1005"_qs,
                                   u"SX-1006"_qs, u"SX-0'7"_qs, u"SX-1008"_qs, u"SX-1009"_qs}));
  }

  void demoMessageTexts_data() { AddEngineRows(); }
  void demoMessageTexts() {
    const NetworkLook look = ReadNetworkLook(Demo());
    const SystemLook* store = Find(look, u"SX-1001"_qs);
    QVERIFY(store);
    // The messages list's order and words: points by number, then the power messages.
    QCOMPARE(store->messages.front().text,
             u"ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [3] ΥΓΡΑΣΙΑ ΑΠΟΘΗΚΗΣ: ΕΚΤΟΣ ΟΡΙΩΝ: 78.4 %RH"_qs);
    QCOMPARE(store->messages[1].text,
             u"ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [5] Ανώνυμη ζώνη: ΕΚΤΟΣ ΟΡΙΩΝ: 11.6 °C"_qs);
    // Points 3, 5 and 19 come in the order of their numbers; sorted as text, 19 would come first.
    QCOMPARE(store->messages[2].text,
             u"ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [19] ΕΞΟΔΟΣ ΚΙΝΔΥΝΟΥ: ΕΚΤΟΣ ΟΡΙΩΝ:  ΚΛΕΙΣΤΗ"_qs);
    QCOMPARE(store->messages[3].source, LookMessage::Source::Power);
    const SystemLook* pharmacy = Find(look, u"SX-0'7"_qs);
    QVERIFY(pharmacy);
    QCOMPARE(
        pharmacy->messages.front().text,
        u"ΜΗΝΥΜΑΤΑ ΓΙΑ ΤΟ ΔΙΚΤΥΟ ΡΕΥΜΑΤΟΣ: ΤΡΟΦΟΔΟΣΙΑ ΣΥΣΤΗΜΑΤΟΣ:ΚΑΝΟΝΙΚΗ [1] Ανώνυμη ζώνη:ΔΙΑΚΟΠΗ"_qs);
  }

  void pointRowRules_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("outOfBounds");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<int>("notPowered");
    QTest::addColumn<int>("outOfLimits");
    QTest::addColumn<int>("inAlarm");
    struct Case {
      const char* name;
      int used, out, alarm, notPowered, expectOut, expectAlarm;
    };
    // Alarm outranks out of limits: a point with both counts in alarm alone. A point without power
    // counts as out of limits unless it is in alarm. A point not in use counts in neither,
    // whatever its condition row says.
    const Case cases[] = {
        {"within", 1, 0, 0, 0, 0, 0},
        {"out of limits", 1, 1, 0, 0, 1, 0},
        {"in alarm and out", 1, 1, 1, 0, 0, 1},
        {"not powered", 1, 0, 0, 1, 1, 0},
        {"not powered in alarm", 1, 0, 1, 1, 0, 1},
        {"point not in use", 0, 1, 1, 0, 0, 0},
    };
    for (Dialect engine : TestEngines())
      for (const Case& c : cases)
        QTest::addRow("%s %s", qPrintable(EngineName(engine)), c.name)
            << int(engine) << c.used << c.out << c.alarm << c.notPowered << c.expectOut
            << c.expectAlarm;
  }

  void pointRowRules() {
    QFETCH(int, used);
    QFETCH(int, outOfBounds);
    QFETCH(int, alarm);
    QFETCH(int, notPowered);
    QFETCH(int, outOfLimits);
    QFETCH(int, inAlarm);
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, u"SX-1"_qs, 1);
    AddState(db, u"SX-1"_qs);
    AddPoint(db, u"SX-1"_qs, {.number = 2, .used = used});
    AddPointState(db, u"SX-1"_qs, 2,
                  {.outOfBounds = outOfBounds, .alarm = alarm, .notPowered = notPowered});
    // A condition row without its point, and another system's point out of limits.
    AddPointState(db, u"SX-1"_qs, 9, {.outOfBounds = 1});
    // This point has the same number, 2, as the one under test. If condition rows were matched by
    // number without the serial, it would raise the count of SX-1.
    AddSystem(db, u"SX-2"_qs, 1);
    AddPoint(db, u"SX-2"_qs, {.number = 2});
    AddPointState(db, u"SX-2"_qs, 2, {.outOfBounds = 1});
    const NetworkLook look = ReadNetworkLook(db);
    const SystemLook* s = Find(look, u"SX-1"_qs);
    QVERIFY(s);
    QCOMPARE(s->outOfLimits, outOfLimits);
    QCOMPARE(s->inAlarm, inAlarm);
  }

  void statementsDoNotGrowWithTheNetwork_data() { AddEngineRows(); }
  // Compares a network of 10 systems with one of 1000. A statement run per system would make the
  // two counts differ widely.
  void statementsDoNotGrowWithTheNetwork() {
    ScratchDatabase small(CurrentEngine());
    AddPlainSystems(small.Db(), 10);
    ScratchDatabase large(CurrentEngine());
    AddPlainSystems(large.Db(), 1000);
    // Shows that the large look really holds its systems; equal counts of statements would prove
    // nothing if it came back short.
    QCOMPARE(ReadNetworkLook(large.Db()).size(), size_t(1000));
    const int statements = StatementsOfLook(small.Db());
    QCOMPARE(StatementsOfLook(large.Db()), statements);
    // One statement per kind of row the look reads.
    QCOMPARE(statements, 6);
  }

  void pulseFollowsTheClock_data() { AddEngineRows(); }
  void pulseFollowsTheClock() {
    ScratchDatabase scratch(CurrentEngine());
    const Database& db = scratch.Db();
    AddSystem(db, u"SX-1"_qs, 1);
    AddState(db, u"SX-1"_qs, 0, 0, MomentSqlText(MakeMoment(2026, 5, 4, 10, 0, 0)));
    AddPoint(db, u"SX-1"_qs, {.number = 1});
    AddPointState(db, u"SX-1"_qs, 1);
    const size_t first = ReadNetworkLook(db).front().pulse;
    // Reading again without a change must give the same pulse, or the difference checked below
    // would mean nothing.
    QCOMPARE(ReadNetworkLook(db).front().pulse, first);
    // Moves the clock by ten seconds and touches nothing else, so a new pulse can come from the
    // clock alone. No WHERE is needed, as the database holds one system.
    db.Execute(u"UPDATE Systems_Current_Condition SET SyCC_Rtc=?"_qs,
               {MomentSqlText(MakeMoment(2026, 5, 4, 10, 0, 10))});
    QVERIFY(ReadNetworkLook(db).front().pulse != first);
  }
};

QTEST_GUILESS_MAIN(TestNetworkLook)
#include "tst_network_look.moc"
