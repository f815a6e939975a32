/*
 * Checks the tray icon by what it paints and its menu by the signals it sends. For the icon, a
 * state is set, the icon is drawn into an image, and its background, yellow mark and tip are
 * compared with the row. For the menu, an action is found by object name and triggered while spies
 * listen to the four request signals.
 */
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include "app/AppTexts.h"
#include "app/ShellTexts.h"
#include "watch/WatchTexts.h"
#include "watch/WatchTray.h"

namespace {

constexpr int kSize = 64;

// Ranges take in shades near yellow as well. Both backgrounds fail on blue: 224 in the grey and
// 128 in the red one are not below 60.
bool IsYellow(QRgb c) {
  return qRed(c) > 200 && qGreen(c) > 180 && qBlue(c) < 60;
}

int YellowPixels(const QImage& image) {
  int n = 0;
  // The bool adds 1 for a yellow pixel and 0 for another.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += IsYellow(image.pixel(x, y));
  return n;
}

}  // namespace

class TestWatchTray : public QObject {
  Q_OBJECT
 private slots:
  void iconFollowsTheNetworkState_data() {
    QTest::addColumn<NetworkState>("state");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("tip");
    QTest::newRow("quiet") << NetworkState::Quiet << QColor(224, 224, 224) << false
                           << WatchTexts::kQuietTip.toString();
    QTest::newRow("attention") << NetworkState::Attention << QColor(255, 128, 128) << false
                               << WatchTexts::kAttentionTip.toString();
    QTest::newRow("unreachable") << NetworkState::Unreachable << QColor(224, 224, 224) << true
                                 << WatchTexts::kUnreachableTip.toString();
    // Same background and mark as unreachable; the tip alone tells the two apart.
    QTest::newRow("stale") << NetworkState::Stale << QColor(224, 224, 224) << true
                           << WatchTexts::kStaleTip.toString();
  }
  void iconFollowsTheNetworkState() {
    QFETCH(NetworkState, state);
    QFETCH(QColor, background);
    QFETCH(bool, mark);
    QFETCH(QString, tip);
    WatchTray tray;
    // From another state, so that the change is seen.
    tray.SetState(state == NetworkState::Quiet ? NetworkState::Attention : NetworkState::Quiet);
    tray.SetState(state);
    QCOMPARE(tray.State(), state);
    // Drawn at a fixed size, because the sampled point and the count of yellow pixels below are
    // both set by kSize. The size is checked first, since a smaller pixmap would make them
    // meaningless.
    const QImage image = tray.Icon()
                             ->icon()
                             .pixmap(QSize(kSize, kSize))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(kSize, kSize));
    // The upper left part, clear of the mark.
    QCOMPARE(QColor(image.pixel(kSize / 4, kSize / 4)), background);
    // More than 64 of the 4096 pixels must be yellow to count as a mark, so a few stray ones do
    // not. The comparison works both ways: a state without a mark fails if one is drawn.
    QCOMPARE(YellowPixels(image) > kSize, mark);
    QCOMPARE(tray.Icon()->toolTip(), AppTitle() + u'\n' + tip);
  }

  void menuOpensTheWindowsAndExits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("main window") << QStringLiteral("TrayMainWindow")
                                 << ShellTexts::kCurrentStatus.toString();
    QTest::newRow("messages") << QStringLiteral("TrayMessages") << ShellTexts::kMessages.toString();
    QTest::newRow("overview") << QStringLiteral("TrayOverview")
                              << WatchTexts::kOverviewMenuEntry.toString();
    QTest::newRow("exit") << QStringLiteral("TrayExit") << ShellTexts::kExitEntry.toString();
  }
  void menuOpensTheWindowsAndExits() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    WatchTray tray;
    QCOMPARE(tray.Icon()->contextMenu(), tray.Menu());
    // The spies must exist before the action is triggered, as they record only what is sent after
    // they connect.
    QSignalSpy main(&tray, &WatchTray::MainWindowRequested);
    QSignalSpy messages(&tray, &WatchTray::MessagesRequested);
    QSignalSpy overview(&tray, &WatchTray::OverviewRequested);
    QSignalSpy exit(&tray, &WatchTray::ExitRequested);
    auto* action = tray.Menu()->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    action->trigger();
    const QList<int> counts{int(main.size()), int(messages.size()), int(overview.size()),
                            int(exit.size())};
    // All four counts are compared together, so an entry that also sends another's signal fails.
    // For TrayMessages the expected list is 0, 1, 0, 0.
    QList<int> expected{0, 0, 0, 0};
    // Must keep the order of the spies in counts, since the index found here picks the count
    // expected to be 1.
    const QStringList order{QStringLiteral("TrayMainWindow"), QStringLiteral("TrayMessages"),
                            QStringLiteral("TrayOverview"), QStringLiteral("TrayExit")};
    expected[order.indexOf(name)] = 1;
    QCOMPARE(counts, expected);
  }

  // The offscreen desktop has no tray: the icon is not shown there.
  void shownOnlyWhereTheDesktopHasATray() {
    WatchTray tray;
    // Compared with the desktop's own answer, so the test also holds where there is a tray.
    QCOMPARE(tray.ShowWhereAvailable(), QSystemTrayIcon::isSystemTrayAvailable());
    QCOMPARE(tray.Shown(), QSystemTrayIcon::isSystemTrayAvailable());
  }
};

QTEST_MAIN(TestWatchTray)
#include "tst_watch_tray.moc"
