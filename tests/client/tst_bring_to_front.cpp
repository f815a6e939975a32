// What a second start asks of the running program: its current main window, whichever it is,
// comes to the front, shown normally if it was minimised, with a dialog open over it on top.
#include <QDialog>
#include <QTimer>
#include <memory>

#include "app/InstanceCall.h"
#include "client/WindowsFixture.h"
#include "support/MessageLog.h"

using namespace Qt::StringLiterals;

class TestBringToFront : public QObject {
  Q_OBJECT
  std::unique_ptr<OneSystemWindows> windows_;

 private slots:
  void init() { windows_ = std::make_unique<OneSystemWindows>(); }
  void cleanup() { windows_.reset(); }

  void currentMainWindowComesBack_data() { AddMainWindowRows(); }
  void currentMainWindowComesBack() {
    QFETCH(WindowKind, kind);
    MessageLog log;
    MainWindowBase* current = windows_->Show(kind);
    Mainfrm* main = windows_->Main();
    QVERIFY(current);
    QCOMPARE(current->Kind(), kind);
    QVERIFY(QTest::qWaitForWindowExposed(current));
    current->showMinimized();
    QVERIFY(current->isMinimized());
    QWidget other;  // another program's window stands in front meanwhile
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    BringProgramToFront();
    QVERIFY(!current->isMinimized());
    QVERIFY(current->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(current));
    // The main window stays hidden behind another main window.
    if (kind != WindowKind::Main) QVERIFY(!main->isVisible());
    QVERIFY(log.requests.empty());
  }

  void dialogOverTheWindowComesWithIt() {
    windows_->Show(WindowKind::Main);
    Mainfrm* main = windows_->Main();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    QDialog dialog(main);
    dialog.setObjectName(u"Passwordfrm"_s);
    bool dialogActive = false;
    bool mainRestored = false;
    QTimer::singleShot(0, &dialog, [&] {
      main->showMinimized();
      BringProgramToFront();
      mainRestored = !main->isMinimized();
      dialogActive = QTest::qWaitForWindowActive(&dialog);
      dialog.reject();
    });
    dialog.exec();
    QVERIFY(mainRestored);
    QVERIFY(dialogActive);
  }
};

QTEST_MAIN(TestBringToFront)
#include "tst_bring_to_front.moc"
