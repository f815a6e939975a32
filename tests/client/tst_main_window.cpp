/*
 * Checks on real, shown widgets that the client's windows keep their font, mask typed codes and
 * hold their layout under very long texts. The main-window tests share one path: fill a scratch
 * SQLite database, open SharedConnection on it, create the windows, fill the system selector,
 * show, and wait for exposure before measuring. The other tests build their dialogs directly and
 * open no database themselves. The shared connection is closed after each test, so the next one
 * can open its own.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/ElidingComboBox.h"
#include "app/GeneralSettingsFrm.h"
#include "app/Passwordfrm.h"
#include "app/Selectionfrm.h"
#include "app/SettingsStore.h"
#include "app/Waitfrm.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SharedConnection.h"
#include "status/Mainfrm.h"
#include "support/MessageLog.h"
#include "support/ScratchSettings.h"
#include "support/TestDatabases.h"

namespace {

// Gives a point two rows under the same serial and number: its definition and its current reading.
// The limits are -value and value, so a reading of 4.5 sits exactly on its upper limit of 4.5. The
// out-of-bounds and alarm flags are written as 0 here, not worked out from the limits.
void AddPoint(const Database& db, const QString& serial, int number, const QString& name,
              double value) {
  db.Execute(QStringLiteral("INSERT INTO Sensors_Info (SeI_SyI_Serialnumber, SeI_Sensornumber, "
                            "SeI_Sensortype, SeI_Sensorname, SeI_Used, SeI_Minlimit, "
                            "SeI_Maxlimit, SeI_Minlimitused, SeI_Maxlimitused) "
                            "VALUES (?, ?, 0, ?, 1, ?, ?, 1, 1)"),
             {serial, number, name, -value, value});
  db.Execute(QStringLiteral("INSERT INTO Sensors_Current_Condition (SeCC_SyI_Serialnumber, "
                            "SeCC_Sensornumber, SeCC_Currvalue, SeCC_Outofbounds, "
                            "SeCC_Alarmcondition, SeCC_Notpowered) VALUES (?, ?, ?, 0, 0, 0)"),
             {serial, number, value});
}

// The point size is a floating-point number, hence the fuzzy comparison.
bool HasWindowFont(const QWidget* w) {
  const QFont font = w->font();
  return font.family() == QStringLiteral("Arial") && font.bold() &&
         qFuzzyCompare(font.pointSizeF(), 9.75);
}

// The rightmost pixel of a grid's last column, against the width the grid shows.
bool AllColumnsInView(const QTableWidget* grid) {
  // Section positions count from the start of the header, so the last column's position plus its
  // width is the width of all columns: a last column at 300 that is 100 wide needs a viewport of
  // at least 400.
  const int last = grid->columnCount() - 1;
  return grid->horizontalHeader()->sectionPosition(last) + grid->columnWidth(last) <=
         grid->viewport()->width();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. state_ is one object for the
// whole run, handed to both tests that create main windows.
class TestMainWindow : public QObject {
  Q_OBJECT
  ApplicationState state_;
 private slots:
  // Runs after each test and each data row, also when a check has failed and returned early. By
  // then the test's locals, windows and scratch database included, are destroyed.
  void cleanup() { SharedConnection::Close(); }

  // Buttons with a background of their own included: a style sheet made before the window's font
  // once kept them in the application font.
  void everyControlHasTheWindowFont() {
    ScratchDatabase scratch(Dialect::Sqlite);
    AddSystem(scratch.Db(), QStringLiteral("S1"), QStringLiteral("ΕΝΑ"), 1);
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    // Differs from the window font in family, weight and size, so a control that falls back to the
    // application font cannot pass.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    std::unique_ptr<Mainfrm> main(CreateMainWindows(state_));
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    // A second refresh gives the buttons their style sheets again.
    main->RefreshStatus();
    QApplication::processEvents();
    QVERIFY(HasWindowFont(main.get()));
    QStringList others;
    const auto controls = main->findChildren<QWidget*>();
    int buttons = 0;
    for (QWidget* w : controls) {
      if (!(qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w) ||
            qobject_cast<QGroupBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QTableWidget*>(w) || qobject_cast<QHeaderView*>(w)))
        continue;
      if (qobject_cast<QPushButton*>(w)) ++buttons;
      // Misfits are collected instead of failing at the first, so one run names them all.
      if (!HasWindowFont(w))
        others << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" ") +
                      w->objectName() + QStringLiteral(": ") + w->font().toString();
    }
    // Guards against an empty search passing as success. Adding or removing a button in the window
    // changes this number.
    QCOMPARE(buttons, 7);
    QVERIFY2(others.isEmpty(), qPrintable(others.join(u"; ")));
  }

  // The code fields show a star for each character typed.
  void codeFieldsShowStars() {
    Passwordfrm code;
    code.show();
    QTest::keyClicks(code.txtPassword, QStringLiteral("12345"));
    QCOMPARE(code.txtPassword->text(), QStringLiteral("12345"));
    // text() still holds the code as typed; displayText() is what the field paints.
    QCOMPARE(code.txtPassword->displayText(), QStringLiteral("*****"));

    const ScratchSettings settings;
    GeneralSettingsFrm parameters;
    parameters.show();
    for (QLineEdit* field : {parameters.CodeField(), parameters.ConfirmationField()}) {
      QTest::keyClicks(field, QStringLiteral("9876"));
      QCOMPARE(field->displayText(), QStringLiteral("****"));
    }
    QCOMPARE(parameters.DataSourceField()->echoMode(), QLineEdit::Normal);
  }

  // Neither Escape nor a close takes the please-wait window away; only its owner does.
  void waitfrmStaysUp() {
    QWidget owner;
    owner.show();
    {
      // The inner block sets how long the wait lasts: the end of busy's scope must remove the
      // window and enable the owner again.
      BusyScope busy(&owner, QStringLiteral("…"));
      Waitfrm* wait = owner.findChild<Waitfrm*>();
      QVERIFY(wait && wait->isVisible());
      QVERIFY(!owner.isEnabled());
      QTest::keyClick(wait, Qt::Key_Escape);
      QVERIFY(wait->isVisible());
      // close() returns false when the window refuses the close event.
      QVERIFY(!wait->close());
      QVERIFY(wait->isVisible());
    }
    // The window must be destroyed by now, not just hidden: findChild would still find a hidden
    // one, or one waiting for a deferred delete.
    QVERIFY(!owner.findChild<Waitfrm*>());
    QVERIFY(owner.isEnabled());
  }

  // The choice dialog of the bypass keeps its width for a point name of 10,000 characters.
  void choiceDialogKeepsItsWidth() {
    // Each pass adds 18 characters, so the loop stops after 556 passes with 10,008 of them.
    QString name;
    while (name.size() < 10000) name += QStringLiteral("ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ ");
    Selectionfrm dialog;
    AddEntry(dialog.Selcombo(), QStringLiteral("[1] ") + name, 1);
    AddEntry(dialog.Selcombo2(), QStringLiteral("ΕΝΕΡΓΟΠΟΙΗΜΕΝΟ"), 0);
    dialog.Selcombo()->setCurrentIndex(0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.width() < 800);
    // Two tooltips are needed: the box's own for the current choice, and the item's for the opened
    // list.
    QVERIFY(dialog.Selcombo()->toolTip().contains(name));
    QVERIFY(dialog.Selcombo()->itemData(0, Qt::ToolTipRole).toString().contains(name));
  }

  // Names of 112 and 10,000 characters and a reading of 1e38 leave the selector, the window and
  // the grids as they are laid out; what is cut stays whole in a tooltip.
  void longNamesAndValuesKeepTheLayout_data() {
    QTest::addColumn<int>("nameLength");
    QTest::newRow("112 characters") << 112;
    QTest::newRow("10,000 characters") << 10000;
  }
  void longNamesAndValuesKeepTheLayout() {
    QFETCH(int, nameLength);
    ScratchDatabase scratch(Dialect::Sqlite);
    // Each pass adds 16 characters: 7 passes give 112 and 625 give 10,000, so truncate() cuts
    // something only for a length that is not a multiple of 16.
    QString name;
    while (name.size() < nameLength) name += QStringLiteral("ΑΠΟΘΗΚΗ ΨΥΓΕΙΩΝ ");
    name.truncate(nameLength);
    AddSystem(scratch.Db(), QStringLiteral("S1"), name, 1);
    AddPoint(scratch.Db(), QStringLiteral("S1"), 1, name, 1e38);
    // The short second point is the counterpart: its cells fit and must stay without tooltips.
    AddPoint(scratch.Db(), QStringLiteral("S1"), 2, QStringLiteral("ΘΑΛΑΜΟΣ"), 4.5);
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
    std::unique_ptr<Mainfrm> main(CreateMainWindows(state_));
    main->FillSystemSelector(-1, SystemsOffered::Each);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));

    QComboBox* select = main->SystemSelect();
    QVERIFY(select->width() < 400);
    QVERIFY(main->width() <= 1600);
    QVERIFY(main->minimumSizeHint().width() <= 1100);
    const QString entry = select->itemText(0);
    QVERIFY(entry.startsWith(name));
    QVERIFY(select->itemData(0, Qt::ToolTipRole).toString().contains(entry));
    QVERIFY(select->toolTip().contains(entry));

    QTableWidget* points = main->PointsGrid();
    QCOMPARE(points->rowCount(), 2);
    QVERIFY(AllColumnsInView(points));
    // Column 0 holds the long label and is left out; the value columns must not grow with their
    // contents.
    for (int c = 1; c < 4; ++c) QVERIFY(points->columnWidth(c) < 250);
    // The long label wraps onto a few lines, not onto hundreds.
    QVERIFY(points->rowHeight(0) <= 5 * points->fontMetrics().height());
    QVERIFY(points->item(0, 0)->toolTip().contains(points->item(0, 0)->text()));
    const QString reading = points->item(0, 1)->text();
    // The reading is written out in digits, without an exponent, which makes it too wide for its
    // column.
    QVERIFY(reading.startsWith(QStringLiteral("100000000000000000000000000000000000000")));
    QVERIFY(points->item(0, 1)->toolTip().contains(reading));
    QVERIFY(points->item(0, 3)->toolTip().contains(points->item(0, 3)->text()));
    // What fits has no tooltip.
    QVERIFY(points->item(1, 0)->toolTip().isEmpty());
    QVERIFY(points->item(1, 1)->toolTip().isEmpty());
  }
};

// The class is defined in a .cpp file, so its generated .moc has to be included after it.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
