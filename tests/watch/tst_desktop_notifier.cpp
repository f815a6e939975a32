#include <QSignalSpy>
#include <QTest>

#include "app/AppTexts.h"
#include "support/PrivateBus.h"
#include "watch/DesktopNotifier.h"
#include "watch/WatchTexts.h"

// Lets a WatchSettings be stored in a QVariant, which a test data column and QFETCH need.
Q_DECLARE_METATYPE(WatchSettings)

namespace {

// The body is derived from the summary, so a test can tell notices apart by the summary alone.
DesktopNotice Notice(const QString& summary, NoticeKind kind = NoticeKind::NewAlarms,
                     NoticeTarget target = {}) {
  return {summary, summary + QStringLiteral(": λεπτομέρειες"), std::move(target), kind};
}

NoticeTarget LiveStatus(const QString& serial) {
  return {NoticeTarget::Kind::LiveStatus, serial};
}

// The summary is argument 3 of a Notify call, after the program's name, the replaced id and the
// icon.
QStringList Summaries(const std::vector<PrivateBus::Call>& calls) {
  QStringList summaries;
  for (const PrivateBus::Call& c : calls) summaries << TextArg(c.args.value(3));
  return summaries;
}

// One notice of every kind, summarised by its kind.
std::vector<DesktopNotice> OneOfEachKind() {
  return {Notice(QStringLiteral("alarm"), NoticeKind::NewAlarms),
          Notice(QStringLiteral("unavailable"), NoticeKind::SystemsUnavailable),
          Notice(QStringLiteral("fault"), NoticeKind::NewFaults),
          Notice(QStringLiteral("lost"), NoticeKind::DatabaseLost),
          Notice(QStringLiteral("back"), NoticeKind::DatabaseBack)};
}

}  // namespace

class TestDesktopNotifier : public QObject {
  Q_OBJECT
  int sounds_ = 0;
  // The function captures this test object and only counts, so the tests need no audio device.
  DesktopNotifier::Sound CountSounds() {
    return [this] { ++sounds_; };
  }

 private slots:
  // Runs before every test function and every data row, so a count does not carry over to the
  // next.
  void init() { sounds_ = 0; }

  void noticeIsToldWithTheProgramsNameAndIcon() {
    PrivateBus bus;
    QVERIFY(bus.StartNotificationService());
    DesktopNotifier notifier(bus.Connection(), CountSounds());
    notifier.Tell({{QStringLiteral("Νέος συναγερμός: ΑΠΟΘΗΚΗ"),
                    QStringLiteral("[3] Θερμοκρασία: ΕΚΤΟΣ ΟΡΙΩΝ 31,5 °C"),
                    LiveStatus(QStringLiteral("000123")), NoticeKind::NewAlarms}});
    // The calls are answered through the event loop. Once none is pending the service has handled
    // them all, and its record can be read.
    QTRY_COMPARE(notifier.PendingCalls(), 0);
    const std::vector<PrivateBus::Call> calls = bus.NotifyCalls();
    QCOMPARE(calls.size(), size_t(1));
    // The arguments are read by their place in the Notify call: 0 is the program's name, 2 the
    // icon, 3 the summary, 4 the body and 5 the actions, given as pairs of key and label.
    const QVariantList& a = calls[0].args;
    QCOMPARE(TextArg(a.value(0)), AppTitle());
    QCOMPARE(TextArg(a.value(2)), QStringLiteral("sentarix-client"));
    QCOMPARE(TextArg(a.value(3)), QStringLiteral("Νέος συναγερμός: ΑΠΟΘΗΚΗ"));
    QCOMPARE(TextArg(a.value(4)), QStringLiteral("[3] Θερμοκρασία: ΕΚΤΟΣ ΟΡΙΩΝ 31,5 °C"));
    // The default action, the one a click on the notice runs.
    QCOMPARE(TextListArg(a.value(5)),
             (QStringList{QStringLiteral("default"), WatchTexts::kOpenAction.toString()}));
    QCOMPARE(notifier.OpenNotices(), 1);
  }

  // A batch of six is neither merged nor cut short nor reordered: each notice gets a call of its
  // own and stays open.
  void sixNoticesAreToldAsGiven() {
    PrivateBus bus;
    QVERIFY(bus.StartNotificationService());
    DesktopNotifier notifier(bus.Connection(), CountSounds());
    std::vector<DesktopNotice> six;
    QStringList expected;
    for (int i = 1; i <= 6; ++i) {
      six.push_back(Notice(QStringLiteral("Μήνυμα %1").arg(i), NoticeKind::NewAlarms,
                           LiveStatus(QStringLiteral("S%1").arg(i))));
      expected << QStringLiteral("Μήνυμα %1").arg(i);
    }
    notifier.Tell(six);
    QTRY_COMPARE(notifier.PendingCalls(), 0);
    QCOMPARE(Summaries(bus.NotifyCalls()), expected);
    QCOMPARE(notifier.OpenNotices(), 6);
  }

  // Only the program's own open notices are activated: the service tells every program's
  // actions and closes on the same bus.
  void activatingANoticeReachesItsTarget_data() {
    QTest::addColumn<NoticeTarget>("target");
    QTest::addColumn<QString>("before");  // a signal for the same notice first
    QTest::newRow("messages window") << NoticeTarget{} << QString();
    QTest::newRow("live status of a system") << LiveStatus(QStringLiteral("000123")) << QString();
    QTest::newRow("another program's notice first")
        << LiveStatus(QStringLiteral("A-1")) << QStringLiteral("foreign");
    QTest::newRow("a notice closed, then its action")
        << LiveStatus(QStringLiteral("A-1")) << QStringLiteral("closed");
    QTest::newRow("another action of the notice")
        << LiveStatus(QStringLiteral("A-1")) << QStringLiteral("other action");
  }
  void activatingANoticeReachesItsTarget() {
    QFETCH(NoticeTarget, target);
    QFETCH(QString, before);
    PrivateBus bus;
    QVERIFY(bus.StartNotificationService());
    DesktopNotifier notifier(bus.Connection(), CountSounds());
    // The first notice is the one the earlier signal is about; the second is activated.
    notifier.Tell({Notice(QStringLiteral("first"), NoticeKind::NewFaults,
                          LiveStatus(QStringLiteral("FIRST"))),
                   Notice(QStringLiteral("second"), NoticeKind::NewAlarms, target)});
    // A notice can be matched to a signal only by the id in the service's answer, so both must be
    // open before any signal is sent.
    QTRY_COMPARE(notifier.OpenNotices(), 2);
    QSignalSpy activated(&notifier, &DesktopNotifier::Activated);
    const uint first = 1;  // the stand-in service numbers its notices from 1
    const uint second = 2;
    if (before == u"foreign") {
      // An id that the service has not given to this notifier, as another program's notice would
      // have.
      bus.EmitServiceSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                            {uint(77), QStringLiteral("default")});
    } else if (before == u"closed") {
      // The close comes first, so the action that follows is for a notice no longer open and must
      // be ignored.
      bus.EmitServiceSignal(QStringLiteral("NotificationClosed"), QStringLiteral("uu"),
                            {first, uint(2)});
      bus.EmitServiceSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                            {first, QStringLiteral("default")});
    } else if (before == u"other action") {
      // The right notice but not the key it offered: only "default" may open the target.
      bus.EmitServiceSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                            {first, QStringLiteral("snooze")});
    }
    bus.EmitServiceSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                          {second, QStringLiteral("default")});
    // The signals arrive in the order sent: once the last has, the earlier ones have too.
    QTRY_VERIFY(!activated.isEmpty());
    // Had the earlier signal been taken for an activation, there would be two entries here, the
    // first with the wrong target.
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.at(0).at(0).value<NoticeTarget>(), target);
  }

  // A kind switched off is not told; the others are, in their order.
  void kindsSwitchedOffAreNotTold_data() {
    QTest::addColumn<WatchSettings>("settings");
    QTest::addColumn<QStringList>("told");
    WatchSettings s;
    QTest::newRow("all on") << s
                            << QStringList{QStringLiteral("alarm"), QStringLiteral("unavailable"),
                                           QStringLiteral("fault"), QStringLiteral("lost"),
                                           QStringLiteral("back")};
    // Each row starts again from the default settings, which have all four kinds on, so just one
    // switch is off at a time.
    s = {};
    s.newAlarms = false;
    QTest::newRow("new alarms off")
        << s
        << QStringList{QStringLiteral("unavailable"), QStringLiteral("fault"),
                       QStringLiteral("lost"), QStringLiteral("back")};
    s = {};
    s.systemsUnavailable = false;
    QTest::newRow("systems unavailable off")
        << s
        << QStringList{QStringLiteral("alarm"), QStringLiteral("fault"), QStringLiteral("lost"),
                       QStringLiteral("back")};
    s = {};
    s.newFaults = false;
    QTest::newRow("new faults off")
        << s
        << QStringList{QStringLiteral("alarm"), QStringLiteral("unavailable"),
                       QStringLiteral("lost"), QStringLiteral("back")};
    s = {};
    // One switch for two kinds: both "lost" and "back" drop out, leaving three of the five
    // notices.
    s.databaseLostBack = false;
    QTest::newRow("database lost and back off")
        << s
        << QStringList{QStringLiteral("alarm"), QStringLiteral("unavailable"),
                       QStringLiteral("fault")};
  }
  void kindsSwitchedOffAreNotTold() {
    QFETCH(WatchSettings, settings);
    QFETCH(QStringList, told);
    PrivateBus bus;
    QVERIFY(bus.StartNotificationService());
    DesktopNotifier notifier(bus.Connection(), CountSounds());
    notifier.SetSettings(settings);
    notifier.Tell(OneOfEachKind());
    // Read before the event loop runs again, so it is the number of calls Tell has just sent: a
    // kind switched off causes no call at all.
    QCOMPARE(notifier.PendingCalls(), int(told.size()));
    QTRY_COMPARE(notifier.PendingCalls(), 0);
    QCOMPARE(Summaries(bus.NotifyCalls()), told);
  }

  // No service is started here, and none is needed: a call that was bound to fail would still be
  // counted as pending right after Tell.
  void everyKindOffSendsNothing() {
    PrivateBus bus;
    DesktopNotifier notifier(bus.Connection(), CountSounds());
    WatchSettings off;
    off.newAlarms = off.systemsUnavailable = off.newFaults = off.databaseLostBack = false;
    notifier.SetSettings(off);
    notifier.Tell(OneOfEachKind());
    // Nothing sent: every call is counted as it leaves.
    QCOMPARE(notifier.PendingCalls(), 0);
  }

  // Without a service, or without a bus at all: nothing fails, nothing waits, nothing is shown.
  void withoutServiceNothingFails_data() {
    QTest::addColumn<bool>("busRuns");
    QTest::newRow("a bus without the service") << true;
    QTest::newRow("no bus") << false;
  }
  void withoutServiceNothingFails() {
    QFETCH(bool, busRuns);
    PrivateBus bus;
    // The path does not exist, so Qt returns a connection object that is not connected. The
    // notifier must accept it like any other.
    const QDBusConnection connection =
        busRuns ? bus.Connection()
                : QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                QStringLiteral("no-bus"));
    QCOMPARE(connection.isConnected(), busRuns);
    WatchSettings settings;
    settings.alarmSound = true;
    DesktopNotifier notifier(connection, CountSounds());
    notifier.SetSettings(settings);
    notifier.Tell(OneOfEachKind());
    // Returned before any answer: the calls are still on their way.
    QCOMPARE(notifier.PendingCalls(), busRuns ? 5 : 0);
    QTRY_COMPARE(notifier.PendingCalls(), 0);
    QCOMPARE(notifier.OpenNotices(), 0);
    // The sound does not depend on the service.
    QCOMPARE(sounds_, 1);
    // Qt keeps named connections until told otherwise; this gives the name up again.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
  }

  void soundOnNewAlarms_data() {
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("alarmNoticesOn");
    QTest::addColumn<NoticeKind>("kind");
    QTest::addColumn<int>("sounds");
    QTest::newRow("on, a new alarm") << true << true << NoticeKind::NewAlarms << 1;
    QTest::newRow("on, a new fault only") << true << true << NoticeKind::NewFaults << 0;
    QTest::newRow("off, a new alarm") << false << true << NoticeKind::NewAlarms << 0;
    // The two switches are independent: the sound still plays when the notices of new alarms are
    // off, so it must be decided before those notices are filtered out.
    QTest::newRow("on, alarm notices off") << true << false << NoticeKind::NewAlarms << 1;
  }
  void soundOnNewAlarms() {
    QFETCH(bool, soundOn);
    QFETCH(bool, alarmNoticesOn);
    QFETCH(NoticeKind, kind);
    QFETCH(int, sounds);
    PrivateBus bus;
    WatchSettings settings;
    settings.alarmSound = soundOn;
    settings.newAlarms = alarmNoticesOn;
    DesktopNotifier notifier(bus.Connection(), CountSounds());
    notifier.SetSettings(settings);
    // Two notices of the kind: one sound for the batch.
    notifier.Tell({Notice(QStringLiteral("a"), kind), Notice(QStringLiteral("b"), kind)});
    // Checked without waiting: the sound is played within Tell itself, not on an answer from the
    // bus. Two alarms in one batch still count as 1.
    QCOMPARE(sounds_, sounds);
  }
};

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
