/*
 * Checks the network overview from the inside out: first OverviewModel alone, then the form with
 * its sorting and filter, then the form opened from a real main window. The model and form tests
 * pass ThreeSystems to SetLook and need no database. The main window tests fill a scratch
 * database, open the shared connection to it and only then create the windows. Locals are
 * destroyed in reverse order, so the windows go first, then the connection, then the database.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <memory>

#include "LookBuilders.h"
#include "app/WidgetColours.h"
#include "client/ApplicationState.h"
#include "client/MainWindows.h"
#include "client/ShellFixture.h"
#include "data/SharedConnection.h"
#include "status/Mainfrm.h"
#include "support/TestDatabases.h"
#include "watch/NetworkOverviewfrm.h"
#include "watch/StaleData.h"

using namespace looks;

namespace {

// Three systems: locations 2, 10 and 9 (so that a sort by text would put 10 first), one with
// more messages than another, one in alarm, one without connection.
NetworkLook ThreeSystems() {
  // The order returned is the model's row order: 0 is SX-A, 1 is SX-B and 2 is SX-C. The row
  // numbers in cells_data and connectionColours rely on it.
  SystemLook a = System(u"SX-A"_qs, 2);
  a.name = u"ΨΥΚΤΙΚΟΣ ΘΑΛΑΜΟΣ"_qs;
  a.messages = {PointMessage(1, 1), PointMessage(2, 2)};
  a.outOfLimits = 1;
  SystemLook b = System(u"SX-B"_qs, 10);
  b.name = u"ΑΠΟΘΗΚΗ ΒΟΡΡΑ"_qs;
  b.inAlarm = 3;
  b.messages = {PowerMessage(7)};
  b.powerFailure = true;
  SystemLook c = System(u"SX-C"_qs, 9, 0);
  // With no name the system is shown as "Ανώνυμο σύστημα", and an ascending sort by name puts it
  // first.
  c.name = QString();
  c.faults = {{1, 4}};
  return {a, b, c};
}

// Takes the base class so that it can read the model or the proxy on top of it. Through the proxy,
// rows come in the order shown and filtered rows are absent.
QStringList SerialsShown(const QAbstractItemModel& model) {
  QStringList serials;
  for (int r = 0; r < model.rowCount(); ++r)
    serials << model.index(r, 0).data(OverviewModel::SerialRole).toString();
  return serials;
}

// Holds the shared connection open for a scope. Declare it after the scratch database and before
// the main window, so that it closes when the windows are gone and the database is still there.
struct Connected {
  explicit Connected(const ScratchDatabase& scratch) {
    SharedConnection::OpenForm(scratch.Form(), scratch.Password());
  }
  ~Connected() { SharedConnection::Close(); }
};

// Opens the overview as the operator would, through the action, then looks it up among the
// children of the main window. Gives null when the action or the form is not found. A second call
// is expected to give the same form again.
NetworkOverviewfrm* OpenOverview(Mainfrm& main) {
  auto* entry = main.findChild<QAction*>(u"NetworkOverview"_qs);
  if (!entry) return nullptr;
  entry->trigger();
  return main.findChild<NetworkOverviewfrm*>();
}

}  // namespace

class TestNetworkOverview : public QObject {
  Q_OBJECT
  TestSettings settings_;

 private slots:
  void modelUnderTester() {
    OverviewModel model;
    // The testers listen to the signals of the model and the proxy and check that rows, indexes
    // and parents stay consistent; a breach fails the test. They are attached before the first
    // SetLook so that they see the rows arrive.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester proxyTester(&proxy,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetLook(ThreeSystems());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), int(OverviewModel::ColumnCount));
    // The same systems again, then others, then none.
    NetworkLook moved = ThreeSystems();
    // The serials and their order stay the same and one value changes, so the cell has to follow
    // although no row comes or goes.
    moved[0].messages.clear();
    model.SetLook(moved);
    QCOMPARE(model.index(0, OverviewModel::Messages).data().toInt(), 0);
    // Here the serial differs and the number of rows drops from three to one, then to none, so the
    // model has to announce rows going away as well as new data.
    model.SetLook({System(u"SX-Z"_qs, 1)});
    QCOMPARE(SerialsShown(model), QStringList{u"SX-Z"_qs});
    model.SetLook({});
    QCOMPARE(model.rowCount(), 0);
  }

  void cells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("background");
    // Counts of messages, points out of limits and faults turn red above zero, while points in
    // alarm turn blue. The connection column stays grey whatever its state, because that shows in
    // the colour of the text, checked in connectionColours.
    const QColor grey = ToQColor(Colours::kLightGrey);
    const QColor red = ToQColor(Colours::kLightRed);
    const QColor blue = ToQColor(Colours::kLightBlue);
    QTest::newRow("location") << 1 << int(OverviewModel::Location) << u"10"_qs << grey;
    QTest::newRow("unnamed") << 2 << int(OverviewModel::Name) << u"Ανώνυμο σύστημα"_qs << grey;
    QTest::newRow("messages") << 0 << int(OverviewModel::Messages) << u"2"_qs << red;
    QTest::newRow("no messages") << 2 << int(OverviewModel::Messages) << u"0"_qs << grey;
    QTest::newRow("out of limits") << 0 << int(OverviewModel::OutOfLimits) << u"1"_qs << red;
    QTest::newRow("in alarm") << 1 << int(OverviewModel::InAlarm) << u"3"_qs << blue;
    QTest::newRow("faults") << 2 << int(OverviewModel::Faults) << u"1"_qs << red;
    QTest::newRow("power cut") << 1 << int(OverviewModel::Power) << u"ΔΙΑΚΟΠΗ"_qs << red;
    QTest::newRow("power ok") << 0 << int(OverviewModel::Power) << u"OK"_qs << grey;
    QTest::newRow("connected") << 0 << int(OverviewModel::Connection) << u"ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ"_qs
                               << grey;
    QTest::newRow("not connected")
        << 2 << int(OverviewModel::Connection) << u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ"_qs << grey;
    // The stale system of the check below.
    QTest::newRow("stale") << 1 << int(OverviewModel::Connection)
                           << u"ΤΕΛΕΥΤΑΙΑ ΕΝΗΜΕΡΩΣΗ ΠΡΙΝ 8 ΛΕΠΤΑ"_qs << grey;
  }
  void cells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QColor, background);
    OverviewModel model;
    // The second argument gives the minutes since a system's last update, or nothing when it is up
    // to date. SX-B alone gets 8, so its connection cell shows the age although the system counts
    // as connected.
    model.SetLook(ThreeSystems(), [](const QString& serial) {
      return serial == u"SX-B"_qs ? std::optional<int>(8) : std::nullopt;
    });
    const QModelIndex index = model.index(row, column);
    QCOMPARE(index.data().toString(), text);
    QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>(), background);
  }

  void connectionColours() {
    OverviewModel model;
    model.SetLook(ThreeSystems(), [](const QString& serial) {
      return serial == u"SX-B"_qs ? std::optional<int>(8) : std::nullopt;
    });
    auto colour = [&](int row) {
      return model.index(row, OverviewModel::Connection).data(Qt::ForegroundRole).value<QColor>();
    };
    // Row 0 is connected, row 1 is connected but stale, and row 2 is offline. Row 1 shows that
    // staleness takes the place of green.
    QCOMPARE(colour(0), ToQColor(Colours::kGreen));
    QCOMPARE(colour(1), ToQColor(kStaleColour));
    QCOMPARE(colour(2), ToQColor(Colours::kRed));
  }

  void sorting_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("serials");
    QTest::newRow("location, as numbers") << int(OverviewModel::Location) << Qt::AscendingOrder
                                          << QStringList{u"SX-A"_qs, u"SX-C"_qs, u"SX-B"_qs};
    QTest::newRow("location, down") << int(OverviewModel::Location) << Qt::DescendingOrder
                                    << QStringList{u"SX-B"_qs, u"SX-C"_qs, u"SX-A"_qs};
    QTest::newRow("name") << int(OverviewModel::Name) << Qt::AscendingOrder
                          << QStringList{u"SX-C"_qs, u"SX-B"_qs, u"SX-A"_qs};
    QTest::newRow("messages, most first") << int(OverviewModel::Messages) << Qt::DescendingOrder
                                          << QStringList{u"SX-A"_qs, u"SX-B"_qs, u"SX-C"_qs};
    // SX-A and SX-C both have no point in alarm, so this row also fixes the order of equals: SX-A
    // stays ahead, as in the source rows.
    QTest::newRow("in alarm, most first") << int(OverviewModel::InAlarm) << Qt::DescendingOrder
                                          << QStringList{u"SX-B"_qs, u"SX-A"_qs, u"SX-C"_qs};
  }
  void sorting() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, serials);
    NetworkOverviewfrm w;
    w.SetLook(ThreeSystems());
    w.Table()->sortByColumn(column, order);
    // Sorting is done by the proxy, so the order is read there; the rows of the model stay where
    // SetLook put them.
    QCOMPARE(SerialsShown(*w.Proxy()), serials);
  }

  void filter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("serials");
    // The test asks for no sort, so this is also the order the form starts with: locations 2, 9,
    // 10.
    QTest::newRow("none") << QString() << QStringList{u"SX-A"_qs, u"SX-C"_qs, u"SX-B"_qs};
    QTest::newRow("part of a name, any case") << u"αποθ"_qs << QStringList{u"SX-B"_qs};
    QTest::newRow("serial") << u"sx-c"_qs << QStringList{u"SX-C"_qs};
    // The location is searched as text, and SX-C is at location 9; no other row has a 9 in what is
    // searched.
    QTest::newRow("location") << u"9"_qs << QStringList{u"SX-C"_qs};
    // The text shown for the connection is searched as well, so the operator can list the offline
    // systems by typing part of it.
    QTest::newRow("connection text") << u"ΜΗ ΔΙΑΘΕΣΙΜΗ"_qs << QStringList{u"SX-C"_qs};
    QTest::newRow("nothing matches") << u"ΧΧΧ"_qs << QStringList();
  }
  void filter() {
    QFETCH(QString, text);
    QFETCH(QStringList, serials);
    NetworkOverviewfrm w;
    w.SetLook(ThreeSystems());
    w.Filter()->setText(text);
    QCOMPARE(SerialsShown(*w.Proxy()), serials);
  }

  // Covers two ways to choose a row, by mouse and by Enter, and the case where the main window is
  // hidden when the row is chosen.
  void choosingARowShowsItsLiveStatus_data() {
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<bool>("fromMessages");
    QTest::newRow("double-click") << false << false;
    QTest::newRow("Enter") << true << false;
    QTest::newRow("main window behind the messages") << false << true;
  }
  void choosingARowShowsItsLiveStatus() {
    QFETCH(bool, byEnter);
    QFETCH(bool, fromMessages);
    ScratchDatabase scratch(Dialect::Sqlite);
    AddSystem(scratch.Db(), u"SX-1"_qs, u"ΓΡΑΦΕΙΑ"_qs, 1);
    AddSystem(scratch.Db(), u"SX-2"_qs, u"ΑΠΟΘΗΚΗ"_qs, 2);
    // The 0 leaves SX-3 without connection, so the live status text checked at the end could not
    // have come from SX-1 or SX-2.
    AddSystem(scratch.Db(), u"SX-3"_qs, u"ΒΙΒΛΙΟΘΗΚΗ"_qs, 3, 0);
    const Connected connected(scratch);
    ApplicationState state;
    std::unique_ptr<Mainfrm> main(CreateMainWindows(state));
    main->FillSystemSelector(0, SystemsOffered::Each);
    main->show();
    NetworkOverviewfrm* overview = OpenOverview(*main);
    QVERIFY(overview);
    QVERIFY(overview->isVisible());
    QCOMPARE(overview->windowTitle(), u"SENTARIX Zozodov plus RV / Επισκόπηση δικτύου"_qs);
    QCOMPARE(SerialsShown(*overview->Proxy()), QStringList({u"SX-1"_qs, u"SX-2"_qs, u"SX-3"_qs}));
    // Going to the messages hides the main window, so choosing a row must also bring it back;
    // isVisible is checked for that below.
    if (fromMessages) {
      QTest::mouseClick(main->NavigationButton(WindowKind::Messages), Qt::LeftButton);
      QVERIFY(main->isHidden());
    }

    // The mouse events below are aimed by the position of the row, which is settled once the
    // window is laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QTableView* table = overview->Table();
    // The table shows the proxy, so the index must come from the proxy; one from the source model
    // would be invalid in the view. Row 2 is SX-3, as the order checked above shows.
    const QModelIndex third = overview->Proxy()->index(2, OverviewModel::Name);
    // A click outside the viewport would miss the row, and the test would then fail for a reason
    // that has nothing to do with choosing.
    QVERIFY(table->viewport()->rect().contains(table->visualRect(third).center()));
    if (byEnter) {
      // Enter acts on the current row, so that has to be set first; a mouse click sets it by
      // itself.
      table->setCurrentIndex(third);
      QTest::keyClick(table, Qt::Key_Return);
    } else {
      // As the windowing system delivers a double-click: press, release, press, double-click,
      // release.
      const QPoint at = table->visualRect(third).center();
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
      QTest::mousePress(table->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, at);
    }
    QVERIFY(main->isVisible());
    // The selector has to follow the choice too, so that its system and the live status shown are
    // the same.
    QCOMPARE(main->SelectedSerial(), u"SX-3"_qs);
    QCOMPARE(main->SystemSelect()->currentText(), u"ΒΙΒΛΙΟΘΗΚΗ [3] (SX-3)"_qs);
    // The live status is that system's: not connected.
    QCOMPARE(main->Label6()->text(), u"ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ ΜΗ ΔΙΑΘΕΣΙΜΗ"_qs);
    // Opened again: the same window.
    QCOMPARE(OpenOverview(*main), overview);
    // The other main windows are top-level widgets of their own, so they are closed here by the
    // program. The one held by the unique_ptr is left out, as its owner destroys it.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<MainWindowBase*>(top); w && w != main.get()) w->CloseByProgram();
  }

  void staleMarkInTheMainWindow() {
    ScratchDatabase scratch(Dialect::Sqlite);
    AddSystem(scratch.Db(), u"SX-1"_qs, u"ΓΡΑΦΕΙΑ"_qs, 1);
    const Connected connected(scratch);
    ApplicationState state;
    std::unique_ptr<Mainfrm> main(CreateMainWindows(state));
    // The check below captures this by reference, so the test changes the answer by changing the
    // variable. The label follows at the next RefreshStatus.
    std::optional<int> stale;
    main->SetStaleCheck([&](const QString&) -> std::optional<TextAndColour> {
      if (!stale) return std::nullopt;
      return StaleText(*stale);
    });
    main->FillSystemSelector(0, SystemsOffered::Each);
    QCOMPARE(main->Label6()->text(), u"ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ"_qs);
    // The system itself stays connected in the database, so the change of text and colour comes
    // from the check alone.
    stale = 6;
    main->RefreshStatus();
    QCOMPARE(main->Label6()->text(), u"ΤΕΛΕΥΤΑΙΑ ΕΝΗΜΕΡΩΣΗ ΠΡΙΝ 6 ΛΕΠΤΑ"_qs);
    QCOMPARE(main->Label6()->palette().color(QPalette::WindowText), ToQColor(kStaleColour));
    // With the age gone, both text and colour must return to normal; a label that kept the stale
    // colour would pass a check of the text.
    stale.reset();
    main->RefreshStatus();
    QCOMPARE(main->Label6()->text(), u"ΣΕ ΣΥΝΔΕΣΗ ΜΕ ΣΥΣΤΗΜΑ"_qs);
    QCOMPARE(main->Label6()->palette().color(QPalette::WindowText), ToQColor(Colours::kGreen));
  }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not do here.
QTEST_MAIN(TestNetworkOverview)
#include "tst_network_overview.moc"
