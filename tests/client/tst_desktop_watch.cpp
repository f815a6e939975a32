/*
 * Checks how DesktopWatch ties the watch, the desktop's notices and the tray to the program's
 * windows, and how closing behaves with and without a tray. Before each test function and each
 * data row, init sets up a fresh SQLite database, settings and shared connection; a test then
 * builds the windows on them with OpenMainWindow. A DesktopWatch is a local of its test, so it is
 * destroyed before cleanup deletes the main window it was given. Navigator and SharedConnection
 * hold state for the whole process, so cleanup resets both for the next test.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/Navigator.h"
#include "app/ShellTexts.h"
#include "client/ApplicationState.h"
#include "client/DesktopWatch.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SharedConnection.h"
#include "status/Mainfrm.h"
#include "support/MessageLog.h"
#include "support/PrivateBus.h"
#include "support/TestDatabases.h"
#include "watch/NetworkWatch.h"
#include "watch/WatchSettingsDialog.h"
#include "watch/WatchTexts.h"
#include "watch/WatchTray.h"

namespace {

enum class Start { MainWindow, RecordsWindow, MessagesWindow, AllHidden };

// Dialogs, menus and other top-level widgets fail the cast and are left out, so a size of 1 means
// one main window on screen. The pointers are not owned.
QList<MainWindowBase*> VisibleMainWindows() {
  QList<MainWindowBase*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MainWindowBase*>(w); m && m->isVisible()) shown << m;
  return shown;
}

NoticeTarget LiveStatus(const QString& serial) {
  return {NoticeTarget::Kind::LiveStatus, serial};
}

}  // namespace

// Lets QTest carry a Start in a data column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Start)

class TestDesktopWatch : public QObject {
  Q_OBJECT
  ApplicationState state_;
  std::unique_ptr<ScratchDatabase> scratch_;
  std::unique_ptr<TestSettings> settings_;

  // The main window shown with the first of three systems.
  Mainfrm* OpenMainWindow() {
    // No test here deletes the returned window: cleanup finds it among the top-level widgets
    // without a parent.
    Mainfrm* main = CreateMainWindows(state_);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    return main;
  }

 private slots:
  void init() {
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    // Gives S1, S2 and S3; the live status rows rely on S3 being there and not being the first.
    for (int i = 1; i <= 3; ++i)
      AddSystem(scratch_->Db(), QStringLiteral("S%1").arg(i), QStringLiteral("Σύστημα %1").arg(i),
                i);
    settings_ = std::make_unique<TestSettings>();
    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
  }
  void cleanup() {
    // The hook is static and outlives the test that set it; left in place, it would change how
    // windows close in the next one.
    Navigator::SetKeepRunningOnClose(nullptr);
    SharedConnection::Close();
    // Deleting one window may take another with it. A QPointer turns null then, and deleting null
    // does nothing, where a plain pointer would be deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    settings_.reset();
    // The database goes last, after the connection and the windows that used it.
    scratch_.reset();
  }

  // The operator clicks a notice on the desktop: the program comes forward on its window,
  // whichever window was shown, or from the tray.
  void activatedNoticeBringsItsWindowForward_data() {
    QTest::addColumn<Start>("start");
    QTest::addColumn<NoticeTarget>("target");
    QTest::addColumn<WindowKind>("shown");
    // A target left at its defaults is the one expected to lead to the messages window.
    const NoticeTarget messages{};
    const NoticeTarget s3 = LiveStatus(QStringLiteral("S3"));
    QTest::newRow("messages, from the main window")
        << Start::MainWindow << messages << WindowKind::Messages;
    QTest::newRow("live status, from the main window")
        << Start::MainWindow << s3 << WindowKind::Main;
    QTest::newRow("live status, from the records window")
        << Start::RecordsWindow << s3 << WindowKind::Main;
    QTest::newRow("messages, already shown")
        << Start::MessagesWindow << messages << WindowKind::Messages;
    QTest::newRow("messages, from the tray")
        << Start::AllHidden << messages << WindowKind::Messages;
    QTest::newRow("live status, from the tray") << Start::AllHidden << s3 << WindowKind::Main;
  }
  void activatedNoticeBringsItsWindowForward() {
    QFETCH(Start, start);
    QFETCH(NoticeTarget, target);
    QFETCH(WindowKind, shown);
    // Declared before the DesktopWatch, so the bus outlives the notifier that talks over its
    // connection.
    PrivateBus bus;
    QVERIFY(bus.StartNotificationService());
    MessageLog log;
    Mainfrm* main = OpenMainWindow();
    DesktopWatch desktop(main, std::make_unique<DesktopNotifier>(bus.Connection(), nullptr));
    QPointer<MainWindowBase> before;
    if (start == Start::RecordsWindow) main->NavigationButton(WindowKind::Records)->click();
    if (start == Start::MessagesWindow) main->NavigationButton(WindowKind::Messages)->click();
    if (start == Start::AllHidden) main->hide();
    // Taken after the clicks, so it is the window the operator sees when the notice comes.
    before = Navigator::Shown();

    desktop.Tell({{QStringLiteral("Νέος συναγερμός"), QStringLiteral("Σύστημα 3"), target,
                   NoticeKind::NewAlarms}});
    // The notice is sent over the bus without waiting; a click can be matched to it only once the
    // service has answered with its id.
    QTRY_COMPARE(desktop.Notifier()->OpenNotices(), 1);
    QSignalSpy activated(desktop.Notifier(), &DesktopNotifier::Activated);
    // Plays the service's side of a click: "us" is the D-Bus signature, an unsigned id and an
    // action key. The id 1 is that of the first notice on this fresh bus, and "default" is the key
    // for a click on the notice itself.
    bus.EmitServiceSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                          {uint(1), QStringLiteral("default")});
    QTRY_COMPARE(activated.size(), 1);
    // One window shown, the others left as when the operator navigates.
    QCOMPARE(VisibleMainWindows().size(), 1);
    MainWindowBase* now = VisibleMainWindows().front();
    QCOMPARE(now->Kind(), shown);
    if (target.kind == NoticeTarget::Kind::LiveStatus) {
      QCOMPARE(now, main);
      QCOMPARE(main->SelectedSerial(), target.serial);
    }
    // The same object, not merely the same kind: a window already shown must not be replaced by a
    // new one.
    if (start == Start::MessagesWindow) QCOMPARE(now, before.data());
    QVERIFY(log.requests.empty());
  }

  // The watch's findings reach the desktop: its notices of the kinds switched on, its state in
  // the tray.
  void followsTheWatch_data() {
    QTest::addColumn<bool>("databaseNotices");
    QTest::newRow("database notices on") << true;
    QTest::newRow("database notices off") << false;
  }
  void followsTheWatch() {
    QFETCH(bool, databaseNotices);
    WatchSettings settings;
    settings.databaseLostBack = databaseNotices;
    // Stored before the DesktopWatch is built, so the choice is already in place when it starts.
    QVERIFY(settings.Write().saved);
    PrivateBus bus;
    QVERIFY(bus.StartNotificationService());
    Mainfrm* main = OpenMainWindow();
    DesktopWatch desktop(main, std::make_unique<DesktopNotifier>(bus.Connection(), nullptr));
    NetworkWatch watch([] { return qint64(0); });
    desktop.Follow(&watch);
    SystemLook quiet;
    quiet.serial = QStringLiteral("S1");
    quiet.locationNumber = 1;
    quiet.online = 1;
    // The first look raises no notice: the expected summaries below hold nothing for it.
    watch.Take(NetworkLook{quiet});
    QCOMPARE(desktop.Tray()->State(), NetworkState::Quiet);

    // An empty look stands for a database that could not be read.
    watch.Take(std::nullopt);
    QCOMPARE(desktop.Tray()->State(), NetworkState::Unreachable);
    SystemLook offline = quiet;
    offline.online = 0;
    // One look brings two findings: the database is back and S1 has gone offline. With database
    // notices on, the summaries are lost, back, offline; with them off, only offline. The tray
    // states are the same in both rows.
    watch.Take(NetworkLook{offline});
    QCOMPARE(desktop.Tray()->State(), NetworkState::Attention);
    QTRY_COMPARE(desktop.Notifier()->PendingCalls(), 0);
    QStringList summaries;
    // Argument 3 of a Notify call is the summary, after the application name, the replaced id and
    // the icon.
    for (const PrivateBus::Call& c : bus.NotifyCalls()) summaries << TextArg(c.args.value(3));
    QStringList expected;
    if (databaseNotices)
      expected << WatchTexts::kDatabaseLostSummary.toString()
               << WatchTexts::kDatabaseBackSummary.toString();
    expected << WatchTexts::kOfflineSummary.toString().arg(SystemLookText(offline));
    QCOMPARE(summaries, expected);
  }

  // Kept running in the tray, closing a window asks nothing: the main window hides, another
  // closes, and the program goes on until it is brought forward again.
  void closeKeepsTheProgramRunningInTheTray() {
    MessageLog log;
    Mainfrm* main = OpenMainWindow();
    // Set directly rather than through a DesktopWatch, so the test does not depend on the desktop
    // having a tray.
    Navigator::SetKeepRunningOnClose([] { return true; });
    // close() returns false because the window refuses the close event and hides instead.
    QVERIFY(!main->close());
    QVERIFY(!main->isVisible());
    QVERIFY(main->UpdateTimer()->isActive());

    Navigator::BringForward(WindowKind::Messages);
    QPointer<MainWindowBase> messages = Navigator::Shown();
    QCOMPARE(messages->Kind(), WindowKind::Messages);
    QVERIFY(messages->close());
    // The window is deleted from the event loop after close() returns, hence the wait.
    QTRY_VERIFY(messages.isNull());
    QVERIFY(VisibleMainWindows().isEmpty());

    QVERIFY(log.requests.empty());
    QVERIFY(!Navigator::Ending());
    QVERIFY(SharedConnection::IsOpen());
    Navigator::BringForward(WindowKind::Main);
    QVERIFY(main->isVisible());
  }

  // The settings say stay in the tray, but this desktop has none: closing asks the exit question
  // as ever, or the program would run on out of the operator's sight.
  void withoutATrayCloseAsksTheExitQuestion() {
    WatchSettings keep;
    keep.keepInTray = true;
    QVERIFY(keep.Write().saved);
    MessageLog log;
    // The exit question is refused, so the close fails and the window stays.
    log.rule = Refuse;
    Mainfrm* main = OpenMainWindow();
    // No connection named "none" was ever made, so the notifier gets a disconnected bus and no
    // notice can leave the test.
    DesktopWatch desktop(
        main, std::make_unique<DesktopNotifier>(QDBusConnection(QStringLiteral("none")), nullptr));
    desktop.Start();
    QVERIFY(desktop.Settings().keepInTray);
    // Holds on either kind of desktop. The rest needs one without a tray, since with a tray the
    // close would ask nothing.
    QCOMPARE(Navigator::KeepsRunningOnClose(), QSystemTrayIcon::isSystemTrayAvailable());
    if (QSystemTrayIcon::isSystemTrayAvailable()) QSKIP("this desktop has a tray");
    QVERIFY(!main->close());
    QCOMPARE(log.requests.size(), size_t(1));
    QCOMPARE(log.requests[0].text, ShellTexts::kExitQuestionStart.toString() + AppTitle() +
                                       ShellTexts::kExitQuestionEnd.toString());
    QVERIFY(main->isVisible());
  }

  void settingsEntryOfVariousAppliesTheChoice() {
    Mainfrm* main = OpenMainWindow();
    DesktopWatch desktop(
        main, std::make_unique<DesktopNotifier>(QDBusConnection(QStringLiteral("none")), nullptr));
    QMenu* various = nullptr;
    for (QAction* a : main->menuBar()->actions())
      if (WithoutAccessKey(a->text()) == ShellTexts::kVariousMenu) various = a->menu();
    QVERIFY(various);
    auto* entry = various->findChild<QAction*>(QStringLiteral("WatchSettings"));
    QVERIFY(entry);
    QCOMPARE(WithoutAccessKey(entry->text()), WatchTexts::kSettingsEntry.toString());
    // findChild also finds actions the menu merely owns; this proves the entry is listed in it.
    QVERIFY(various->actions().contains(entry));
    // Queued before the trigger, which does not return until the dialog is closed: the timer fires
    // inside the dialog's own event loop and presses OK there.
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<WatchSettingsDialog*>(w);
        if (!d || !d->isVisible()) continue;
        d->findChild<QCheckBox*>(QStringLiteral("NewAlarms"))->setChecked(false);
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
      }
    });
    entry->trigger();
    // The choice must arrive in three places: the watch's settings, the notifier's copy and the
    // stored settings.
    QVERIFY(!desktop.Settings().newAlarms);
    QVERIFY(!desktop.Notifier()->Settings().newAlarms);
    QVERIFY(!WatchSettings::Read().newAlarms);
  }
};

QTEST_MAIN(TestDesktopWatch)
#include "tst_desktop_watch.moc"
