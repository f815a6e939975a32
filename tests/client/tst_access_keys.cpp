#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "../records/RecordsFixture.h"
#include "app/AccessKeys.h"
#include "app/GeneralSettingsFrm.h"
#include "app/Passwordfrm.h"
#include "app/Selectionfrm.h"
#include "client/ApplicationState.h"
#include "data/Moment.h"
#include "data/SharedConnection.h"
#include "events/Eventsfrm.h"
#include "graph/GraphFrm.h"
#include "messages/Msgsfrm.h"
#include "print/PrintPreviewFrm.h"
#include "records/Recordsfrm.h"
#include "status/Mainfrm.h"
#include "support/ModalScript.h"
#include "support/TestDatabases.h"

using namespace Qt::StringLiterals;

// Alt and a letter reach the menus and buttons of the main windows, as the underlined letters say.
namespace {

struct Windows {
  ApplicationState state;
  std::unique_ptr<MainWindowBase> Make(const QString& name) {
    if (name == u"Mainfrm") return std::make_unique<Mainfrm>(state.serials);
    if (name == u"Recordsfrm") return std::make_unique<Recordsfrm>(state.serials, state.records);
    if (name == u"Eventsfrm") return std::make_unique<Eventsfrm>(state.serials);
    if (name == u"Msgsfrm") return std::make_unique<Msgsfrm>(state.serials);
    return nullptr;
  }
  // A main window or a dialog.
  std::unique_ptr<QWidget> MakeAny(const QString& name) {
    if (std::unique_ptr<MainWindowBase> main = Make(name)) return main;
    if (name == u"GeneralSettingsFrm") return std::make_unique<GeneralSettingsFrm>();
    if (name == u"Passwordfrm") return std::make_unique<Passwordfrm>();
    if (name == u"Selectionfrm") return std::make_unique<Selectionfrm>();
    if (name == u"GraphFrm") return std::make_unique<GraphFrm>(state.records, state.graph);
    if (name == u"PrintPreviewFrm")
      return std::make_unique<PrintPreviewFrm>(printer, std::vector<PageDocument>{}, nullptr);
    return nullptr;
  }
  QPrinter printer;
};

// A key as a Greek (or Latin) keyboard sends it: the upper-case letter's code and the text typed.
void Press(QWidget* target, QChar letter, Qt::KeyboardModifiers modifiers) {
  QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()),
                      QString(letter.toLower()), modifiers);
}

// The controls Tab reaches from the first of `order`, once round and back to the first (or a few
// more, should the round go astray).
QStringList TabWalk(const QStringList& order) {
  QWidget* window = QApplication::activeWindow();
  QWidget* first = window ? window->findChild<QWidget*>(order.constFirst()) : nullptr;
  if (!first) return {};
  first->setFocus(Qt::TabFocusReason);
  QStringList walked;
  for (qsizetype i = 0; i <= order.size() + 3; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) break;
    // A part of a compound control (the view inside the print preview) goes by the control's name.
    walked << (focus->objectName().isEmpty() && focus->parentWidget()
                   ? focus->parentWidget()->objectName()
                   : focus->objectName());
    if (i > 0 && focus == first) break;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  return walked;
}

bool Shown(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

}  // namespace

class TestAccessKeys : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    scratch_ = std::make_unique<ScratchDatabase>(Dialect::Sqlite);
    using namespace recordsfixture;
    // A point with a record of this month: the records window's choices and its graph button are
    // open to the operator.
    AddSystem(scratch_->Db(), u"S1"_s, u"ΑΠΟΘΗΚΗ"_s, 1);
    AddPoint(scratch_->Db(), u"S1"_s, {.number = 1});
    const QDate today = QDate::currentDate();
    AddRecord(scratch_->Db(), u"S1"_s, 1, 1, MakeMoment(today.year(), today.month(), 1), 4.0);
    // And a stored event log, whose filters the event log then offers.
    scratch_->Db().Execute(
        u"UPDATE Systems_Info SET SyI_EventsTable_Pagebyteswritt = 100, "
        "SyI_EventsTable_Lastpagesn = 1"_s);
    SharedConnection::OpenForm(scratch_->Form(), scratch_->Password());
  }
  void cleanupTestCase() {
    SharedConnection::Close();
    scratch_.reset();
  }

  void buttonByAccessKey_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QString>("button");
    QTest::newRow("main: records") << u"Mainfrm"_s << QChar(u'κ') << u"Command2"_s;
    QTest::newRow("main: event log") << u"Mainfrm"_s << QChar(u'σ') << u"Command6"_s;
    QTest::newRow("records: current status") << u"Recordsfrm"_s << QChar(u'τ') << u"Command1"_s;
    QTest::newRow("event log: messages") << u"Eventsfrm"_s << QChar(u'm') << u"Command3"_s;
    QTest::newRow("messages: records") << u"Msgsfrm"_s << QChar(u'κ') << u"Command2"_s;
    QTest::newRow("graph: delete markers") << u"GraphFrm"_s << QChar(u'δ') << u"Command2"_s;
    QTest::newRow("graph: marked points") << u"GraphFrm"_s << QChar(u'μ') << u"Option2"_s;
    QTest::newRow("preview: zoom in") << u"PrintPreviewFrm"_s << QChar(u'μ') << u"ZoomInButton"_s;
    QTest::newRow("preview: close") << u"PrintPreviewFrm"_s << QChar(u'κ') << u"CloseButton"_s;
  }
  void buttonByAccessKey() {
    QFETCH(QString, window);
    QFETCH(QChar, letter);
    QFETCH(QString, button);
    Windows windows;
    std::unique_ptr<QWidget> w = windows.MakeAny(window);
    QVERIFY(w);
    QVERIFY(Shown(w.get()));
    auto* target = w->findChild<QAbstractButton*>(button);
    QVERIFY(target);
    // Marked once; a screen reader says the text as it shows.
    QCOMPARE(target->text().count(u'&'), 1);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(target);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), WithoutAccessKey(target->text()));
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    // Whatever the button opens is closed unanswered.
    ModalScript script({});
    Press(w.get(), letter, Qt::AltModifier);
    // The button shows itself pressed for a moment, then clicks.
    QVERIFY(target->isDown());
    QVERIFY(clicked.wait());
    QCOMPARE(clicked.count(), 1);
  }

  // Alt and the menu's letter open it; its entry's letter then runs the entry.
  void menuEntryByAccessKeys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QChar>("menuLetter");
    QTest::addColumn<QString>("menuTitle");
    QTest::addColumn<QChar>("entryLetter");
    QTest::addColumn<QString>("entry");
    QTest::newRow("main: exit") << u"Mainfrm"_s << QChar(u'δ') << u"Διαχείριση"_s << QChar(u'ξ')
                                << u"Terminateprg"_s;
    QTest::newRow("main: about") << u"Mainfrm"_s << QChar(u'φ') << u"Διάφορα"_s << QChar(u'π')
                                 << u"ShowSoftInfo"_s;
    QTest::newRow("main: parameters")
        << u"Mainfrm"_s << QChar(u'φ') << u"Διάφορα"_s << QChar(u'ρ') << u"ChangeAppSettings"_s;
    QTest::newRow("main: network overview")
        << u"Mainfrm"_s << QChar(u'φ') << u"Διάφορα"_s << QChar(u'ε') << u"NetworkOverview"_s;
    QTest::newRow("records: exit")
        << u"Recordsfrm"_s << QChar(u'δ') << u"Διαχείριση"_s << QChar(u'ξ') << u"Terminateprg"_s;
    QTest::newRow("messages: print")
        << u"Msgsfrm"_s << QChar(u'δ') << u"Διαχείριση"_s << QChar(u'ε') << u"Printmsgs"_s;
  }
  void menuEntryByAccessKeys() {
    QFETCH(QString, window);
    QFETCH(QChar, menuLetter);
    QFETCH(QString, menuTitle);
    QFETCH(QChar, entryLetter);
    QFETCH(QString, entry);
    Windows windows;
    std::unique_ptr<MainWindowBase> w = windows.Make(window);
    QVERIFY(Shown(w.get()));
    auto* action = w->findChild<QAction*>(entry);
    QVERIFY(action);
    QSignalSpy triggered(action, &QAction::triggered);
    // Whatever the entry opens (a question, a dialog) is closed unanswered.
    ModalScript script({});
    Press(w.get(), menuLetter, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(WithoutAccessKey(menu->title()), menuTitle);
    Press(menu, entryLetter, Qt::NoModifier);
    QCOMPARE(triggered.count(), 1);
  }

  // Tab walks the controls as they are laid out: the navigation buttons, the system selector,
  // then the window's own controls left to right, top to bottom.
  void tabOrderFollowsTheLayout_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("main") << u"Mainfrm"_s
                          << QStringList{u"Command2"_s,     u"Command6"_s,    u"Command3"_s,
                                         u"SystemSelect"_s, u"Command4"_s,    u"Command5"_s,
                                         u"Command7"_s,     u"MSFlexGrid1"_s, u"MSFlexGrid2"_s};
    QTest::newRow("records") << u"Recordsfrm"_s
                             << QStringList{u"Command1"_s,     u"Command6"_s,     u"Command3"_s,
                                            u"SystemSelect"_s, u"SensorSelect"_s, u"MonthSelect"_s,
                                            u"YearSelect"_s,   u"GraphBut"_s,     u"MSFlexGrid1"_s};
    // A group of options is one stop, at its chosen option.
    QTest::newRow("event log") << u"Eventsfrm"_s
                               << QStringList{u"Command3"_s,     u"Command2"_s,  u"Command1"_s,
                                              u"SystemSelect"_s, u"Option1_0"_s, u"MonthSelect"_s,
                                              u"YearSelect"_s,   u"Option2_0"_s, u"SensorSelect"_s,
                                              u"MSFlexGrid1"_s};
    QTest::newRow("messages") << u"Msgsfrm"_s
                              << QStringList{u"Command6"_s,     u"Command2"_s, u"Command1"_s,
                                             u"SystemSelect"_s, u"Command5"_s, u"Text1"_s};
  }
  void tabOrderFollowsTheLayout() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    Windows windows;
    std::unique_ptr<MainWindowBase> w = windows.Make(window);
    QVERIFY(Shown(w.get()));
    w->FillSystemSelector(0, OfferedIn(w->Kind()));
    // The please-wait window of the reading took the activation.
    QVERIFY(Shown(w.get()));
    QCOMPARE(TabWalk(order), order + QStringList{order.constFirst()});
  }

  // The dialogs the same way, from their first control.
  void dialogTabOrder_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("parameters") << u"GeneralSettingsFrm"_s
                                << QStringList{u"Option1_0"_s,    u"AppSetting_0"_s,
                                               u"AppSetting_1"_s, u"AppSetting_2"_s,
                                               u"AppSetting_3"_s, u"AppSetting_4"_s,
                                               u"cmdOK"_s,        u"cmdCancel"_s};
    QTest::newRow("code entry") << u"Passwordfrm"_s
                                << QStringList{u"txtPassword"_s, u"cmdOK"_s, u"cmdCancel"_s};
    QTest::newRow("choice") << u"Selectionfrm"_s
                            << QStringList{u"Selcombo"_s, u"Selcombo2"_s, u"cmdOK"_s,
                                           u"cmdCancel"_s};
    QTest::newRow("graph") << u"GraphFrm"_s
                           << QStringList{u"Text1"_s, u"Command2"_s, u"Option1"_s, u"Command1"_s};
    QTest::newRow("print preview")
        << u"PrintPreviewFrm"_s
        << QStringList{u"PrintButton"_s, u"ZoomInButton"_s, u"ZoomOutButton"_s, u"CloseButton"_s,
                       u"Preview"_s};
  }
  void dialogTabOrder() {
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    Windows windows;
    std::unique_ptr<QWidget> d = windows.MakeAny(dialog);
    QVERIFY(d);
    d->show();
    QApplication::setActiveWindow(d.get());
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QCOMPARE(TabWalk(order), order + QStringList{order.constFirst()});
  }

 private:
  std::unique_ptr<ScratchDatabase> scratch_;
};

QTEST_MAIN(TestAccessKeys)
#include "tst_access_keys.moc"
