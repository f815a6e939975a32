/*
 * Feeds StaleData looks of one system, SX-1, while a clock is moved by hand, and checks when an
 * unchanged pulse is told as stale and when it is not. A test makes a TestClock, gives its closure
 * to the object under test, then alternates looks with steps of the clock. The last test goes the
 * same way through NetworkWatch, with the limit read from the settings.
 */
#include <QTest>

#include "LookBuilders.h"
#include "data/Colours.h"
#include "support/ScratchSettings.h"
#include "watch/NetworkWatch.h"
#include "watch/StaleData.h"

using namespace looks;

namespace {

constexpr qint64 kMinute = 60'000;

// A clock the test moves by hand.
struct TestClock {
  qint64 now = 1'000'000;
  WatchClock Clock() {
    // The closure keeps the address of this struct, so the TestClock must outlive whatever holds
    // the closure and must stay where it is.
    return [this] { return now; };
  }
};

NetworkLook LookWithPulse(size_t pulse, int online = 1) {
  SystemLook s = System(u"SX-1"_qs, 1, online);
  s.pulse = pulse;
  return {s};
}

}  // namespace

class TestStaleData : public QObject {
  Q_OBJECT

 private slots:
  void markedAfterTheSetTime_data() {
    QTest::addColumn<qint64>("after");
    QTest::addColumn<std::optional<int>>("minutes");
    QTest::newRow("just seen") << qint64(0) << std::optional<int>();
    // The limit itself is not yet stale: 300,000 ms give nothing, and one millisecond more gives
    // 5.
    QTest::newRow("at the set time") << 5 * kMinute << std::optional<int>();
    QTest::newRow("past it") << 5 * kMinute + 1 << std::optional<int>(5);
    // 450,000 ms are seven and a half minutes; the part minute is dropped, not rounded up.
    QTest::newRow("seven minutes") << 7 * kMinute + 30'000 << std::optional<int>(7);
  }
  void markedAfterTheSetTime() {
    QFETCH(qint64, after);
    QFETCH(std::optional<int>, minutes);
    TestClock clock;
    StaleData stale(clock.Clock(), 5);
    stale.Observe(LookWithPulse(42));
    // The wait is cut in two so that a look with the same pulse falls in the middle, which must
    // not restart the count. The second step is what remains, so an odd wait such as 300,001 loses
    // nothing: 150,000 and then 150,001.
    clock.now += after / 2;
    stale.Observe(LookWithPulse(42));
    clock.now += after - after / 2;
    stale.Observe(LookWithPulse(42));
    QCOMPARE(stale.StaleMinutes(u"SX-1"_qs), minutes);
    QCOMPARE(stale.StaleSerials().size(), size_t(minutes ? 1 : 0));
  }

  void markGoneWhenDataMoves() {
    TestClock clock;
    StaleData stale(clock.Clock(), 5);
    stale.Observe(LookWithPulse(1));
    clock.now += 6 * kMinute;
    stale.Observe(LookWithPulse(1));
    QCOMPARE(stale.StaleMinutes(u"SX-1"_qs), std::optional<int>(6));
    // The clock stands still here, so only the new pulse can have removed the mark.
    stale.Observe(LookWithPulse(2));
    QCOMPARE(stale.StaleMinutes(u"SX-1"_qs), std::nullopt);
    // Its time counts again from the move.
    clock.now += 5 * kMinute + 1;
    stale.Observe(LookWithPulse(2));
    QCOMPARE(stale.StaleMinutes(u"SX-1"_qs), std::optional<int>(5));
  }

  void notConnectedIsNeverStale() {
    // A system without connection has nothing to rewrite: the live status says so already.
    TestClock clock;
    StaleData stale(clock.Clock(), 5);
    stale.Observe(LookWithPulse(1, 0));
    clock.now += 30 * kMinute;
    stale.Observe(LookWithPulse(1, 0));
    QCOMPARE(stale.StaleMinutes(u"SX-1"_qs), std::nullopt);
    // Connected again: counted from then.
    stale.Observe(LookWithPulse(1, 1));
    // It is now 34 minutes since the first look but 4 since the connection, so a mark here would
    // mean that the unconnected time was counted.
    clock.now += 4 * kMinute;
    stale.Observe(LookWithPulse(1, 1));
    QCOMPARE(stale.StaleMinutes(u"SX-1"_qs), std::nullopt);
  }

  void withoutAClockIsNeverStale() {
    // Nothing tells whether its data moves: readings may rightly stay the same for hours.
    TestClock clock;
    StaleData stale(clock.Clock(), 5);
    NetworkLook look = LookWithPulse(0);
    look[0].clock.reset();
    stale.Observe(look);
    clock.now += 30 * kMinute;
    stale.Observe(look);
    QCOMPARE(stale.StaleMinutes(u"SX-1"_qs), std::nullopt);
  }

  void staleText() {
    const TextAndColour text = StaleText(7);
    QCOMPARE(text.text, u"ΤΕΛΕΥΤΑΙΑ ΕΝΗΜΕΡΩΣΗ ΠΡΙΝ 7 ΛΕΠΤΑ"_qs);
    QVERIFY(text.colour != Colours::kGreen);
    QVERIFY(text.colour != Colours::kRed);
  }

  void setTimeFromTheSettings_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("minutes");
    QTest::newRow("absent") << QString() << 5;
    QTest::newRow("two") << u"2"_qs << 2;
    QTest::newRow("not a number") << u"πέντε"_qs << 5;
    QTest::newRow("zero") << u"0"_qs << 5;
  }
  void setTimeFromTheSettings() {
    QFETCH(QString, value);
    QFETCH(int, minutes);
    ScratchSettings settings;
    // A null string stands for a key that is not written at all.
    if (!value.isNull())
      QVERIFY(SettingsStore::Write(u"Watch"_qs, u"StaleMinutes"_qs, value).saved);
    QCOMPARE(StaleMinutesSetting(), minutes);
    // The watch marks by it.
    TestClock clock;
    NetworkWatch watch(clock.Clock());
    watch.Take(LookWithPulse(3));
    // One millisecond past the limit in force; for the row "two" that is 120,001 ms, told as 2
    // minutes.
    clock.now += qint64(minutes) * kMinute + 1;
    watch.Take(LookWithPulse(3));
    QCOMPARE(watch.StaleMinutes(u"SX-1"_qs), std::optional<int>(minutes));
    QCOMPARE(watch.State(), NetworkState::Stale);
  }
};

QTEST_GUILESS_MAIN(TestStaleData)
#include "tst_stale_data.moc"
