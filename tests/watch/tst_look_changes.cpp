/*
 * Checks how the difference between two looks at the network becomes desktop notices, and how
 * NetworkWatch carries that over a run of ticks. The first tests pass two built looks straight to
 * NoticesBetween. The later ones feed looks, or nullopt for a database that does not answer,
 * through TickNotices, which records what NoticesReady emitted. Order matters there: the watch
 * compares a look with the one it took before, so the first Take sets the baseline for those that
 * follow. Greek texts are compared whole, so a change of wording shows up here.
 */
#include <QSignalSpy>
#include <QTest>

#include "LookBuilders.h"
#include "support/ScratchSettings.h"
#include "watch/LookChanges.h"
#include "watch/NetworkWatch.h"

using namespace looks;

// The macro specialises a Qt template, so it has to stand outside any namespace. It lets a list of
// notices be held in a QVariant.
Q_DECLARE_METATYPE(std::vector<DesktopNotice>)

namespace {

// Expected target of a new message and of a folded summary. It names no system, unlike a live
// status target.
const NoticeTarget kMessagesWindow{NoticeTarget::Kind::Messages, QString()};

// Expected target of offline and fault notices, which lead to the one system they are about.
NoticeTarget LiveStatusOf(const QString& serial) {
  return {NoticeTarget::Kind::LiveStatus, serial};
}

QStringList Summaries(const std::vector<DesktopNotice>& notices) {
  QStringList summaries;
  for (const DesktopNotice& n : notices) summaries << n.summary;
  return summaries;
}

// The notices of the watch's ticks, one list per tick.
struct TickNotices {
  // The clock stands still at 0, so nothing these tests see depends on time passing.
  NetworkWatch watch{[] { return qint64(0); }};
  std::vector<std::vector<DesktopNotice>> ticks;
  TickNotices() {
    // Sender and receiver are the same object on one thread, so the slot runs directly and a
    // tick's list is stored before Take returns.
    QObject::connect(&watch, &NetworkWatch::NoticesReady, &watch,
                     [this](std::vector<DesktopNotice> n) { ticks.push_back(std::move(n)); });
  }
  // The notices of one tick; none when it told nothing.
  std::vector<DesktopNotice> Take(std::optional<NetworkLook> look) {
    // The count taken before the call tells a tick that spoke from a silent one. Without it a
    // silent tick would hand back the list of an earlier tick.
    const size_t before = ticks.size();
    watch.Take(std::move(look));
    return ticks.size() > before ? ticks.back() : std::vector<DesktopNotice>();
  }
};

}  // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the rows for
// which its namesake is run.
class TestLookChanges : public QObject {
  Q_OBJECT
  ScratchSettings settings_;

 private slots:
  void newMessageRow() {
    SystemLook before = System(u"SX-1"_qs, 3);
    before.messages = {PointMessage(2, 10)};
    SystemLook after = before;
    after.messages.push_back(PointMessage(4, 11));
    const std::vector<DesktopNotice> notices = NoticesBetween({before}, {after});
    // QCOMPARE leaves the test when it fails, so checking the size first keeps notices[0] from
    // being read out of an empty vector.
    QCOMPARE(notices.size(), size_t(1));
    QCOMPARE(notices[0].summary, u"Νέο μήνυμα: ΑΠΟΘΗΚΗ 3 [3] (SX-1)"_qs);
    QCOMPARE(notices[0].body, u"ΜΗΝΥΜΑΤΑ ΤΗΣ ΖΩΝΗΣ [4] ΨΥΓΕΙΟ: ΕΚΤΟΣ ΟΡΙΩΝ: 9.5 °C"_qs);
    QCOMPARE(notices[0].target, kMessagesWindow);
    // The same rows again: nothing new.
    QVERIFY(NoticesBetween({after}, {after}).empty());
  }

  void messageKeys_data() {
    QTest::addColumn<LookMessage>("before");
    QTest::addColumn<LookMessage>("after");
    QTest::addColumn<bool>("told");
    QTest::newRow("same row") << PointMessage(2, 10) << PointMessage(2, 10) << false;
    QTest::newRow("another number") << PointMessage(2, 10) << PointMessage(2, 11) << true;
    // A power message and a point message of the same number are different rows.
    QTest::newRow("power beside point") << PointMessage(2, 10) << PowerMessage(10) << true;
  }
  void messageKeys() {
    QFETCH(LookMessage, before);
    QFETCH(LookMessage, after);
    QFETCH(bool, told);
    SystemLook a = System(u"SX-1"_qs, 1), b = a;
    a.messages = {before};
    b.messages = {after};
    // A row that disappears is not told: when number 10 gives way to 11, the result is one notice
    // for the new row and none for the old.
    QCOMPARE(NoticesBetween({a}, {b}).size(), size_t(told ? 1 : 0));
    // Another system's row of the same key is its own.
    SystemLook other = System(u"SX-2"_qs, 2);
    other.messages = {before};
    // SX-2 is absent from the first look, so this also shows that a system appearing between two
    // looks has its waiting messages told.
    QCOMPARE(NoticesBetween({a}, {a, other}).size(), size_t(1));
  }

  // Here online is 0 for not connected, 1 for connected and 2 for programmed. A step from 1 or 2
  // down to 0 is told; a step between 1 and 2, or back up from 0, is not.
  void systemGoingOffline_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("told");
    QTest::newRow("connected, then not") << 1 << 0 << true;
    QTest::newRow("programmed, then not") << 2 << 0 << true;
    QTest::newRow("still not connected") << 0 << 0 << false;
    QTest::newRow("connected, then programmed") << 1 << 2 << false;
    QTest::newRow("back") << 0 << 1 << false;
  }
  void systemGoingOffline() {
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, told);
    const std::vector<DesktopNotice> notices =
        NoticesBetween({System(u"SX-7"_qs, 7, before)}, {System(u"SX-7"_qs, 7, after)});
    QCOMPARE(notices.size(), size_t(told ? 1 : 0));
    // The list is empty in the quiet rows, so there is no notices[0] to look at.
    if (!told) return;
    QCOMPARE(notices[0].summary, u"Χωρίς σύνδεση: ΑΠΟΘΗΚΗ 7 [7] (SX-7)"_qs);
    QCOMPARE(notices[0].body, u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ"_qs);
    QCOMPARE(notices[0].target, LiveStatusOf(u"SX-7"_qs));
  }

  // With type 1 the info is the sensor's number and goes into the text. With type 0 it is a code:
  // 3 has words of its own, while 8 gets the general text, which shows 50 and not 8.
  void newFault_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("info");
    QTest::addColumn<QString>("body");
    QTest::newRow("sensor") << 1 << 3 << u"ΠΡΟΒΛΗΜΑ ΣΤΟ ΑΙΣΘΗΤΗΡΙΟ 3"_qs;
    QTest::newRow("system code 3") << 0 << 3 << u"ΧΑΜΗΛΗ ΕΦΕΔΡΙΚΗ ΜΠΑΤΑΡΙΑ"_qs;
    QTest::newRow("system code 8") << 0 << 8 << u"ΠΡΟΒΛΗΜΑ ΜΕ ΚΩΔΙΚΟ ΑΡΙΘΜΟ 50"_qs;
  }
  void newFault() {
    QFETCH(int, type);
    QFETCH(int, info);
    QFETCH(QString, body);
    SystemLook before = System(u"SX-1"_qs, 1);
    // This fault is in both looks, so a single notice proves that the added one alone was told.
    before.faults = {{0, 4}};
    SystemLook after = before;
    after.faults.push_back({type, info});
    const std::vector<DesktopNotice> notices = NoticesBetween({before}, {after});
    QCOMPARE(notices.size(), size_t(1));
    QCOMPARE(notices[0].summary, u"Νέα βλάβη: ΑΠΟΘΗΚΗ 1 [1] (SX-1)"_qs);
    QCOMPARE(notices[0].body, body);
    QCOMPARE(notices[0].target, LiveStatusOf(u"SX-1"_qs));
  }

  // The limit lies between five and six: five changes are told one by one, six become a single
  // summary. An empty list of summaries marks the unfolded case, where the test checks just the
  // number of notices.
  void manyAtOnceFold_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("summaries");
    QTest::newRow("five stay apart") << 5 << QStringList();
    QTest::newRow("six fold") << 6 << QStringList{u"6 νέα μηνύματα σε 3 συστήματα"_qs};
    QTest::newRow("twelve fold") << 12 << QStringList{u"12 νέα μηνύματα σε 3 συστήματα"_qs};
  }
  void manyAtOnceFold() {
    QFETCH(int, count);
    QFETCH(QStringList, summaries);
    NetworkLook before = {System(u"SX-1"_qs, 1), System(u"SX-2"_qs, 2), System(u"SX-3"_qs, 3)};
    NetworkLook after = before;
    // The remainder spreads the rows over the systems: with 6 rows, i = 0 and i = 3 both go to
    // SX-1, and so on, two for each system. Numbers from 100 upwards keep the rows distinct, as
    // two rows with one number would share a key.
    for (int i = 0; i < count; ++i) after[i % 3].messages.push_back(PointMessage(1, 100 + i));
    const std::vector<DesktopNotice> notices = NoticesBetween(before, after);
    if (summaries.isEmpty()) {
      QCOMPARE(int(notices.size()), count);
      return;
    }
    QCOMPARE(Summaries(notices), summaries);
    QCOMPARE(notices[0].body,
             u"Νέα μηνύματα: %1, βλάβες: 0, συστήματα χωρίς σύνδεση: 0"_qs.arg(count));
    QCOMPARE(notices[0].target, kMessagesWindow);
  }

  // The first look has no earlier one to be compared with, so what is pending is told in one
  // summary. SX-1 and SX-2 have five messages each, SX-3 has a fault and SX-4 is offline, which
  // gives 10 messages, 1 fault and 1 offline system, over 4 systems.
  void startUpIsOneSummary() {
    TickNotices watch;
    NetworkLook look;
    for (int i = 1; i <= 4; ++i) {
      SystemLook s = System(u"SX-%1"_qs.arg(i), i, i == 4 ? 0 : 1);
      if (i <= 2)
        for (int m = 0; m < 5; ++m) s.messages.push_back(PointMessage(1, m));
      if (i == 3) s.faults = {{1, 2}};
      look.push_back(s);
    }
    const std::vector<DesktopNotice> first = watch.Take(look);
    QCOMPARE(Summaries(first), QStringList{u"Εκκρεμούν 10 μηνύματα σε 4 συστήματα"_qs});
    QCOMPARE(first[0].body, u"Νέα μηνύματα: 10, βλάβες: 1, συστήματα χωρίς σύνδεση: 1"_qs);
    // The next tick on the same rows tells nothing.
    QVERIFY(watch.Take(look).empty());
    // A quiet network at start tells nothing at all.
    TickNotices quiet;
    QVERIFY(quiet.Take(NetworkLook{System(u"SX-1"_qs, 1)}).empty());
  }

  void noRepeatOnLaterTicks() {
    TickNotices watch;
    SystemLook s = System(u"SX-1"_qs, 1);
    // A quiet first look sets the baseline without a notice. Were the message there from the
    // start, the test would go through the start-up summary instead.
    watch.Take(NetworkLook{s});
    s.messages = {PointMessage(3, 1)};
    QCOMPARE(watch.Take(NetworkLook{s}).size(), size_t(1));
    QVERIFY(watch.Take(NetworkLook{s}).empty());
    QVERIFY(watch.Take(NetworkLook{s}).empty());
  }

  // The last look read before the loss stays the baseline. Row 1 was in it and row 2 was not, so
  // the return tells that the database is back and then one message.
  void databaseLostAndBack() {
    TickNotices watch;
    SystemLook s = System(u"SX-1"_qs, 1);
    s.messages = {PointMessage(3, 1)};
    watch.Take(NetworkLook{s});
    QCOMPARE(Summaries(watch.Take(std::nullopt)), QStringList{u"Η βάση δεδομένων δεν απαντά"_qs});
    QVERIFY(!watch.watch.Reachable());
    // Still lost: told once.
    QVERIFY(watch.Take(std::nullopt).empty());
    // Back with the row seen before the loss and one that came meanwhile: the old one is not told
    // again.
    s.messages.push_back(PointMessage(5, 2));
    const std::vector<DesktopNotice> back = watch.Take(NetworkLook{s});
    QCOMPARE(Summaries(back), QStringList({u"Η βάση δεδομένων απαντά ξανά"_qs,
                                           u"Νέο μήνυμα: ΑΠΟΘΗΚΗ 1 [1] (SX-1)"_qs}));
    // Both rows would give the same summary, so it is the body that proves which of them was told.
    QCOMPARE(back[1].body, PointMessage(5, 2).text);
    QVERIFY(watch.watch.Reachable());
  }

  void networkState_data() {
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("faults");
    QTest::addColumn<NetworkState>("state");
    QTest::newRow("quiet") << 1 << 0 << 0 << NetworkState::Quiet;
    QTest::newRow("message") << 1 << 1 << 0 << NetworkState::Attention;
    QTest::newRow("fault") << 1 << 0 << 1 << NetworkState::Attention;
    QTest::newRow("not connected") << 0 << 0 << 0 << NetworkState::Attention;
  }
  void networkState() {
    QFETCH(int, online);
    QFETCH(int, messages);
    QFETCH(int, faults);
    QFETCH(NetworkState, state);
    SystemLook s = System(u"SX-1"_qs, 1, online);
    for (int m = 0; m < messages; ++m) s.messages.push_back(PointMessage(1, m));
    for (int f = 0; f < faults; ++f) s.faults.push_back({1, f});
    // SX-0 is connected and quiet, so the first check depends on SX-1 alone. Marking SX-0 as stale
    // below then shows that one stale system is enough, whatever the state of the other.
    const NetworkLook look{System(u"SX-0"_qs, 0), s};
    QCOMPARE(NetworkStateOf(&look, {}), state);
    // Stale data outranks what awaits the operator; a lost database outranks both.
    QCOMPARE(NetworkStateOf(&look, {u"SX-0"_qs}), NetworkState::Stale);
    // A null look stands for a database that could not be read; the stale list is still filled, to
    // show that it does not matter then.
    QCOMPARE(NetworkStateOf(nullptr, {u"SX-0"_qs}), NetworkState::Unreachable);
  }

  void stateChangesAreSignalled() {
    TickNotices watch;
    // The spy is in place before the first look, so a signal sent for a quiet start would be
    // counted.
    QSignalSpy spy(&watch.watch, &NetworkWatch::NetworkStateChanged);
    SystemLook s = System(u"SX-1"_qs, 1);
    watch.Take(NetworkLook{s});
    QCOMPARE(spy.count(), 0);  // quiet, as before
    s.faults = {{1, 1}};
    watch.Take(NetworkLook{s});
    // The same fault again leaves the state at Attention, so this tick must add no signal.
    watch.Take(NetworkLook{s});
    watch.Take(std::nullopt);
    // Four ticks make two changes: Quiet to Attention, then Attention to Unreachable.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<NetworkState>(), NetworkState::Attention);
    QCOMPARE(spy.at(1).at(0).value<NetworkState>(), NetworkState::Unreachable);
  }
};

// Runs on a QCoreApplication, without a display. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLookChanges)
#include "tst_look_changes.moc"
