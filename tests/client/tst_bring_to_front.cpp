// What a second start asks of the running program: its current main window, whichever it is,
// comes to the front, shown normally if it was minimised, with a dialog open over it on top.
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/InstanceCall.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SharedConnection.h"
#include "status/Mainfrm.h"
#include "support/MessageLog.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;

namespace {

MainWindowBase* VisibleMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<MainWindowBase*>(w); m && m->isVisible()) return m;
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(WindowKind)

class TestBringToFront : public QObject {
  Q_OBJECT
  ApplicationState state_;
  std::unique_ptr<ScratchDatabase> db_;

 private slots:
  void init() {
    db_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    AddSystem(db_->Db(), u"S-1"_s, u"ΑΠΟΘΗΚΗ"_s, 1);
    SharedConnection::OpenForm(db_->Form(), db_->Password());
  }
  void cleanup() {
    SharedConnection::Close();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    db_.reset();
  }

  void currentMainWindowComesBack_data() {
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("Τρέχουσα κατάσταση") << WindowKind::Main;
    QTest::newRow("Αρχείο καταγραφών") << WindowKind::Records;
    QTest::newRow("Αρχείο συμβάντων") << WindowKind::Events;
    QTest::newRow("Μηνύματα") << WindowKind::Messages;
  }
  void currentMainWindowComesBack() {
    QFETCH(WindowKind, kind);
    MessageLog log;
    Mainfrm* main = CreateMainWindows(state_);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    if (kind != WindowKind::Main) main->NavigationButton(kind)->click();
    MainWindowBase* current = VisibleMainWindow();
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
    Mainfrm* main = CreateMainWindows(state_);
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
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
