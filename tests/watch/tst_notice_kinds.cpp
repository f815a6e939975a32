/*
 * Checks that a notice carries the kind of change it tells, and that kinds switched off are
 * dropped before the changes are counted for folding. NoticesBetween takes the filter as its third
 * argument, while NetworkWatch is given it by SetNoticeFilter and applies it to later ticks. Both
 * paths are run on Before and SevenChanges, so their results can be compared.
 */
#include <QSignalSpy>
#include <QTest>

#include "LookBuilders.h"
#include "support/ScratchSettings.h"
#include "watch/LookChanges.h"
#include "watch/NetworkWatch.h"
#include "watch/WatchSettings.h"

using namespace looks;

// Needed for WatchSettings to be a column of test data, since addColumn and QFETCH pass values
// through the meta-type system.
Q_DECLARE_METATYPE(WatchSettings)

namespace {

using Kinds = QList<NoticeKind>;

// Keeps the order and the duplicates, so a comparison also checks how many notices of a kind there
// are.
Kinds KindsOf(const std::vector<DesktopNotice>& notices) {
  Kinds kinds;
  for (const DesktopNotice& n : notices) kinds << n.kind;
  return kinds;
}

// Three systems, each with one new message, one new fault, and the first one gone offline.
NetworkLook Before() {
  return {System(QStringLiteral("SX-1"), 1), System(QStringLiteral("SX-2"), 2),
          System(QStringLiteral("SX-3"), 3)};
}
// Three messages, three faults and one offline system make 7 changes, enough to fold. Without the
// messages or without the faults 4 are left, which stay apart.
NetworkLook SevenChanges() {
  NetworkLook after = Before();
  for (int i = 0; i < 3; ++i) {
    after[i].messages.push_back(PointMessage(1, 100 + i));
    after[i].faults.push_back({1, i + 1});
  }
  after[0].online = 0;
  return after;
}

}  // namespace

class TestNoticeKinds : public QObject {
  Q_OBJECT
  ScratchSettings settings_;

 private slots:
  void eachChangeCarriesItsKind() {
    NetworkLook before = Before();
    NetworkLook after = before;
    after[0].online = 0;
    after[1].faults.push_back({0, 3});
    after[2].messages.push_back(PointMessage(2, 7));
    // The parentheses round the expected list keep the commas inside its braces from being read as
    // further macro arguments.
    QCOMPARE(KindsOf(NoticesBetween(before, after)),
             (Kinds{NoticeKind::SystemsUnavailable, NoticeKind::NewFaults, NoticeKind::NewAlarms}));
    QCOMPARE(DatabaseLostNotice().kind, NoticeKind::DatabaseLost);
    QCOMPARE(DatabaseBackNotice().kind, NoticeKind::DatabaseBack);
  }

  // Changes of a kind switched off are left out before the count, so that the others are told
  // one by one instead of in a summary that would also count what the operator switched off.
  void kindsOffAreLeftOutBeforeFolding_data() {
    QTest::addColumn<WatchSettings>("settings");
    QTest::addColumn<Kinds>("kinds");
    WatchSettings s;
    // A summary that counts messages among its changes is of the messages' kind, even with faults
    // and an offline system in it.
    QTest::newRow("all on: seven fold into one") << s << Kinds{NoticeKind::NewAlarms};
    s.newAlarms = false;
    QTest::newRow("alarms off: four stay apart")
        << s
        << Kinds{NoticeKind::SystemsUnavailable, NoticeKind::NewFaults, NoticeKind::NewFaults,
                 NoticeKind::NewFaults};
    // Back to the defaults, with all kinds on, so that this row switches off faults alone and does
    // not inherit the row before.
    s = {};
    s.newFaults = false;
    QTest::newRow("faults off: four stay apart")
        << s
        << Kinds{NoticeKind::SystemsUnavailable, NoticeKind::NewAlarms, NoticeKind::NewAlarms,
                 NoticeKind::NewAlarms};
    s = {};
    s.newAlarms = s.newFaults = s.systemsUnavailable = false;
    QTest::newRow("all three off") << s << Kinds{};
  }
  void kindsOffAreLeftOutBeforeFolding() {
    QFETCH(WatchSettings, settings);
    QFETCH(Kinds, kinds);
    const std::vector<DesktopNotice> notices =
        NoticesBetween(Before(), SevenChanges(), [&](NoticeKind k) { return settings.Tells(k); });
    QCOMPARE(KindsOf(notices), kinds);
  }

  // A summary of faults and offline systems alone is of the faults' kind.
  void foldedNoticeWithoutMessagesIsOfFaults() {
    NetworkLook after = Before();
    // Six faults, two per system with different numbers, just reach the fold.
    for (int i = 0; i < 6; ++i) after[i % 3].faults.push_back({1, i + 1});
    QCOMPARE(KindsOf(NoticesBetween(Before(), after)), Kinds{NoticeKind::NewFaults});
  }

  void watchTellsOnlyTheKindsItIsGiven() {
    NetworkWatch watch([] { return qint64(0); });
    // Set before the first look, so the filter holds for the whole run.
    watch.SetNoticeFilter([](NoticeKind k) { return k != NoticeKind::NewAlarms; });
    std::vector<std::vector<DesktopNotice>> ticks;
    connect(&watch, &NetworkWatch::NoticesReady, &watch,
            [&ticks](std::vector<DesktopNotice> n) { ticks.push_back(std::move(n)); });
    // This look is quiet and sets the baseline without a notice, so the one list expected below
    // belongs to the second tick.
    watch.Take(Before());
    watch.Take(SevenChanges());
    QCOMPARE(ticks.size(), size_t(1));
    // The same four notices as in the row with alarms off, so the watch too filters before it
    // folds.
    QCOMPARE(KindsOf(ticks[0]), (Kinds{NoticeKind::SystemsUnavailable, NoticeKind::NewFaults,
                                       NoticeKind::NewFaults, NoticeKind::NewFaults}));
  }
};

QTEST_GUILESS_MAIN(TestNoticeKinds)
#include "tst_notice_kinds.moc"
