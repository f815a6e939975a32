/*
 * Drives the graph window with simulated mouse and key events and reads the outcome from its
 * labels, its pointer state and the GraphState it was opened with. OpenGraph prepares records and
 * view, then creates, draws and shows the window; its helpers turn a minute and a value into a
 * pixel of the plot. That conversion follows the current view, so the same numbers mean another
 * place after a zoom. The last two tests call BuildGraph() itself, catching its messages in a
 * MessageLog or playing the user in the modal window through a ModalScript.
 */
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <limits>

#include "GraphFixtures.h"
#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "data/Units.h"
#include "graph/GraphBuild.h"
#include "graph/GraphFrm.h"
#include "graph/GraphFrmBuild.h"
#include "graph/GraphState.h"
#include "graph/GraphTexts.h"
#include "support/MessageLog.h"
#include "support/ModalScript.h"

namespace {

// Time of the oldest record; expected moments below are written as this plus minutes.
const Moment kT0 = MakeMoment(2024, 3, 1, 10, 0);

// Two hours of one-minute records between 5 and 25, the upper limit in force only.
RecordsState TwoHours() {
  // The record at minute i has the value 5 + i % 20, a saw-tooth from 5 to 24: minute 29 reads 14,
  // minute 30 reads 15. The empty second text means that no lower limit is set.
  return RecordsOf(MinuteRecords(
                       kT0, 121, [](int i) { return 5.0f + (i % 20); }, 0),
                   QStringLiteral("22,5"), QString());
}

// The window is declared last and so destroyed first, before the records and the state it was
// opened with. Tests also change those two while the window is open.
struct OpenGraph {
  RecordsState records = TwoHours();
  GraphState graph;
  std::unique_ptr<GraphFrm> window;

  explicit OpenGraph(bool zoomedBefore = false) {
    // Set before the view is started: the flag has to survive StartGraphView() for a right click
    // to zoom out in a later graph.
    graph.view.zoomedOnce = zoomedBefore;
    graph.markerList.resize(5);  // left from an earlier graph
    const int count = static_cast<int>(records.recordRows.size());
    // Rows are given from 1 to count. std::get throws if the selection is refused, so a fixture
    // with unusable records fails here.
    StartGraphView(graph.view,
                   std::get<GraphPlan>(CheckGraphSelection(records.recordRows, 1, count)));
    window = std::make_unique<GraphFrm>(records, graph);
    window->Redraw();
    window->show();
    // Pixel positions are taken from the plot, so the window must be on screen before a test asks
    // for them.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  GraphPlotSurface* Plot() const { return window->Plot(); }
  // Minutes count from the left edge of the view, not from kT0: in a view starting at minute 20,
  // At(10, v) is minute 30. The result is rounded to whole pixels.
  QPoint At(double minute, double value) const {
    return Plot()->ToWidget(QPointF(minute, value)).toPoint();
  }
  QLabel* Label(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name)); }
  void Move(double minute, double value) const { QTest::mouseMove(Plot(), At(minute, value)); }
  void Click(double minute, double value) const {
    Move(minute, value);
    QTest::mouseClick(Plot(), Qt::LeftButton, {}, At(minute, value));
  }
  // Takes widget pixels, not minutes and values, so that a caller can aim at an exact column such
  // as x = 0.
  void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) const {
    QTest::mouseMove(Plot(), from);
    QTest::mousePress(Plot(), button, {}, from);
    QTest::mouseMove(Plot(), to);
    QTest::mouseRelease(Plot(), button, {}, to);
  }
  // Picks the marker labels by their name prefix and leaves out hidden ones. They come in the
  // order findChildren() returns them; deleteMarkersRestartsAtOneAndBlack() takes the last as the
  // newest.
  std::vector<QLabel*> VisibleMarkers() const {
    std::vector<QLabel*> shown;
    for (QLabel* label : Plot()->findChildren<QLabel*>())
      if (label->objectName().startsWith(u"Label7_") && label->isVisible()) shown.push_back(label);
    return shown;
  }
};

}  // namespace

class TestGraphWindow : public QObject {
  Q_OBJECT
 private slots:
  void controlsAndCaptions() {
    OpenGraph g;
    // The one element left is the placeholder at index 0; marker k is element k, as the tests
    // below use it.
    QCOMPARE(g.graph.markerList.size(), std::size_t(1));  // the load empties the list
    QCOMPARE(g.Label("Label2")->text(), QStringLiteral("Χρόνος σημείου"));
    QCOMPARE(g.Label("Label3")->text(), QStringLiteral("Ένδειξη σημείου"));
    QCOMPARE(g.Label("Label8_0")->text(), QStringLiteral("M") + QStringLiteral("ονάδα μέτρησης"));
    QCOMPARE(g.Label("Label1_0")->text(), QStringLiteral("Μέγιστο Όριο"));
    QCOMPARE(g.Label("Label1_1")->text(), QStringLiteral("Ελάχιστο Όριο"));
    QCOMPARE(g.Label("Label8_1")->text(), UnitText(0));
    QCOMPARE(g.Label("Label6_0")->text(), QStringLiteral("22,5"));
    // Without a lower limit the value label is empty, though its caption stays.
    QCOMPARE(g.Label("Label6_1")->text(), QString());
    QCOMPARE(
        WithoutAccessKey(g.window->findChild<QPushButton*>(QStringLiteral("Command2"))->text()),
        QStringLiteral("Διαγραφή μαρκαρισμένων σημείων"));
    QCOMPARE(
        WithoutAccessKey(g.window->findChild<QPushButton*>(QStringLiteral("Command1"))->text()),
        QStringLiteral("Εκτύπωση"));
    QCOMPARE(
        WithoutAccessKey(g.window->findChild<QRadioButton*>(QStringLiteral("Option1"))->text()),
        QStringLiteral("Γράφημα"));
    QCOMPARE(
        WithoutAccessKey(g.window->findChild<QRadioButton*>(QStringLiteral("Option2"))->text()),
        QStringLiteral("Μαρκαρισμένα σημεία"));
    for (const char* name : {"GraphPict", "Unitpic", "Timepic", "HScroll1", "VScroll1", "Text1",
                             "PrintedGraphDetails"})
      QVERIFY2(g.window->findChild<QWidget*>(QLatin1String(name)), name);
  }

  void readOutUnderTheCursor() {
    OpenGraph g;
    // The read-out shows the record at that minute, 5 + 30 % 20 = 15, not the height of the
    // cursor, which is at 10.
    g.Move(30, 10);
    QCOMPARE(g.Label("Label4_0")->text(), QStringLiteral("01/03/2024 - 10:30"));
    QCOMPARE(g.Label("Label5_0")->text(), QStringLiteral("15") + UnitText(0));
    // Held down and moved out of the plot: the read-out stays and no drag begins.
    QTest::mousePress(g.Plot(), Qt::LeftButton, {}, g.At(30, 10));
    QTest::mouseMove(g.Plot(), QPoint(-20, g.At(30, 10).y()));
    QCOMPARE(g.Label("Label4_0")->text(), QStringLiteral("01/03/2024 - 10:30"));
    QCOMPARE(g.window->Pointer().dragX, 0.0f);
    QTest::mouseRelease(g.Plot(), Qt::LeftButton, {}, QPoint(-20, g.At(30, 10).y()));
    // The release outside the plot neither zooms, as the full 120 minutes stay in view, nor sets a
    // marker.
    QCOMPARE(g.graph.view.viewSpan, 120);
    QCOMPARE(int(g.window->Pointer().markerCount), 0);
  }

  // The record at minute 30 has no value: the cursor on its minute reads out and marks the
  // record before it (a tie goes to the older), never "nan" or "inf".
  void recordWithoutValueIsPassedOver_data() {
    QTest::addColumn<float>("bad");
    QTest::newRow("NULL") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("+inf") << std::numeric_limits<float>::infinity();
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity();
  }
  void recordWithoutValueIsPassedOver() {
    QFETCH(float, bad);
    OpenGraph g;
    // The records run from newest to oldest, so index 90 of 0 to 120 is minute 120 - 90 = 30.
    g.records.recordRows[90].value = bad;
    g.Move(60, 10);  // the cursor moves on to minute 30 in every row of the table
    g.Click(30, 10);
    QCOMPARE(g.Label("Label4_0")->text(), QStringLiteral("01/03/2024 - 10:29"));
    // Minutes 29 and 31 are equally near; the older reads 5 + 9 = 14, the newer would read 16.
    QCOMPARE(g.Label("Label5_0")->text(), QStringLiteral("14") + UnitText(0));
    QCOMPARE(int(g.window->Pointer().markerCount), 1);
    QCOMPARE(g.graph.markerList[1].moment, kT0.addSecs(29 * 60));
    QCOMPARE(g.graph.markerList[1].value, 14.0f);
    QVERIFY(g.window->MarkedPointsLog().contains(
        QStringLiteral("Ένδειξη μαρκαρισμένου σημείου 1: 14") + UnitText(0)));
  }

  void cursorLineIsDrawnOverThePersistentImage() {
    OpenGraph g;
    const QImage before = g.Plot()->Image();
    // A QImage gets a new cache key when its contents change, so an equal key after the move shows
    // that the plot was not painted afresh.
    const qint64 key = before.cacheKey();
    g.Move(45, 10);
    const QImage shown = g.Plot()->grab().toImage();
    QCOMPARE(g.Plot()->Image().cacheKey(), key);  // not drawn again
    const int x = g.At(45, 10).x();
    // The value 29 lies above the curve's highest point, 24, and the limit at 22.5, so this pixel
    // is white until the cursor line crosses it.
    const int y = g.At(45, 29).y();
    QCOMPARE(QColor(shown.pixel(x, y)), QColor(0, 0, 0));
    QCOMPARE(QColor(before.pixel(x, y)), QColor(255, 255, 255));
    // The dashed red upper limit at 22.5 and the green curve are in the image.
    // 22.5 lies at pixel row 119.75, which an aliased line covers with row 119.
    const int limitRow = int(g.Plot()->ToWidget(QPointF(0, 22.5)).y());
    // The limit line is dashed, and a single pixel could fall into a gap, so the whole row is
    // searched.
    bool red = false;
    for (int px = 0; px < before.width(); ++px)
      red = red || before.pixel(px, limitRow) == qRgb(255, 0, 0);
    QVERIFY(red);
    // Searching the whole column spares working out at which row the curve crosses it.
    bool green = false;
    for (int py = 0; py < before.height(); ++py)
      green = green || before.pixel(g.At(45, 0).x(), py) == qRgb(0, 128, 0);
    QVERIFY(green);
  }

  void dragZoomsAndItsClickSetsNoMarker() {
    OpenGraph g;
    g.Drag(g.At(20, 22.5), g.At(60, 8.5));
    QVERIFY(g.graph.view.zoomedOnce);
    QCOMPARE(g.graph.view.viewStart, kT0.addSecs(20 * 60));
    QCOMPARE(g.graph.view.viewSpan, 40);
    // The dragged values 22.5 and 8.5 end up as 23 and 8, the whole numbers just outside the
    // range, while the time span is 60 - 20 = 40 minutes.
    QCOMPARE(g.graph.view.viewTop, 23.0f);
    QCOMPARE(g.graph.view.viewBottom, 8.0f);
    QCOMPARE(int(g.window->Pointer().markerCount), 0);
    QVERIFY(g.VisibleMarkers().empty());
    // The next plain click marks, at the time under the cursor.
    g.Click(10, 15);
    QCOMPARE(int(g.window->Pointer().markerCount), 1);
    QCOMPARE(g.graph.markerList.size(), std::size_t(2));
    // The view now starts at minute 20, so a click at its minute 10 marks minute 30.
    QCOMPARE(g.graph.markerList[1].moment, kT0.addSecs(30 * 60));
    QVERIFY(g.window->MarkedPointsLog().startsWith(
        QStringLiteral("Χρόνος μαρκαρισμένου σημείου 1: 01/03/2024 - 10:30\r\n")));
    // Zoomed out again, the marker is still shown at its time.
    QTest::mouseClick(g.Plot(), Qt::RightButton, {}, g.At(10, 15));
    // Zooming out doubles the span about its middle: 20 to 60 becomes 0 to 80, which starts at kT0
    // again.
    QCOMPARE(g.graph.view.viewStart, kT0);
    const auto shown = g.VisibleMarkers();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0]->text(), QStringLiteral("1"));
    QCOMPARE(shown[0]->x(), qRound(g.Plot()->ToWidget(QPointF(30, 0)).x()));
    // The right click suppressed the click, so nothing more was marked.
    QCOMPARE(int(g.window->Pointer().markerCount), 1);
  }

  void dragEndingAtZeroMarks() {
    OpenGraph g;
    // An end in pixel column 0 counts as no drag, so the release acts as a plain click and marks
    // the plot's left edge, minute 0.
    g.Drag(g.At(30, 15), QPoint(0, g.At(30, 10).y()));
    QCOMPARE(g.graph.view.viewSpan, 120);
    QVERIFY(!g.graph.view.zoomedOnce);
    QCOMPARE(int(g.window->Pointer().markerCount), 1);
    QCOMPARE(g.graph.markerList[1].moment, kT0);
  }

  void rightReleaseBeforeTheFirstDragDoesNothing() {
    OpenGraph g;
    // The view is narrowed by hand, without a drag, so `zoomedOnce` stays false and the right
    // click must leave it alone. Redraw() brings the plot in line with the changed fields.
    g.graph.view.viewStart = kT0.addSecs(30 * 60);
    g.graph.view.viewSpan = 30;
    g.window->Redraw();
    QTest::mouseClick(g.Plot(), Qt::RightButton, {}, g.At(10, 10));
    QCOMPARE(g.graph.view.viewStart, kT0.addSecs(30 * 60));
    QCOMPARE(g.graph.view.viewSpan, 30);
    QCOMPARE(int(g.window->Pointer().markerCount), 0);
  }

  void rightReleaseZoomsOutAfterADragOfTheRun() {
    OpenGraph g(true);  // a drag in an earlier graph window of the run
    g.graph.view.viewStart = kT0.addSecs(30 * 60);
    g.graph.view.viewSpan = 30;
    g.window->Redraw();
    QTest::mouseClick(g.Plot(), Qt::RightButton, {}, g.At(10, 10));
    // Minutes 30 to 60 double about their middle, 45, to 15 to 75. The place of the click, minute
    // 40, has no influence.
    QCOMPARE(g.graph.view.viewStart, kT0.addSecs(15 * 60));
    QCOMPARE(g.graph.view.viewSpan, 60);
  }

  void deleteMarkersRestartsAtOneAndBlack() {
    OpenGraph g;
    g.Click(10, 10);
    g.Click(20, 10);
    QCOMPARE(g.VisibleMarkers().size(), std::size_t(2));
    auto* text1 = g.window->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    // The newest marker stands first in the text box.
    QVERIFY(text1->toPlainText().startsWith(u"Χρόνος μαρκαρισμένου σημείου 2: "));
    QTest::mouseClick(g.window->findChild<QPushButton*>(QStringLiteral("Command2")),
                      Qt::LeftButton);
    QVERIFY(g.VisibleMarkers().empty());
    QVERIFY(text1->toPlainText().isEmpty());
    QCOMPARE(g.graph.markerList.size(), std::size_t(1));
    g.Click(40, 10);
    const auto shown = g.VisibleMarkers();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown[0]->text(), QStringLiteral("1"));
    // The colour goes with the marker's number, so after the deletion number 1 is black again and
    // number 2 dark blue.
    QCOMPARE(shown[0]->palette().color(shown[0]->backgroundRole()), QColor(0, 0, 0));
    g.Click(50, 10);
    QCOMPARE(g.VisibleMarkers().back()->palette().color(QPalette::Window), QColor(0, 0, 128));
  }

  void the256thMarkerIsRefused() {
    OpenGraph g;
    // The clicks go round minutes 1 to 100, so many minutes are marked more than once; each click
    // still counts as a marker of its own.
    for (int k = 0; k < 255; ++k) g.Click(1 + (k % 100), 10);
    QCOMPARE(int(g.window->Pointer().markerCount), 255);
    // Created only after the 255 accepted clicks, so that it records the refusal alone.
    MessageLog messages;
    g.Click(5, 10);
    QCOMPARE(messages.requests.size(), std::size_t(1));
    QCOMPARE(messages.requests[0].title, QStringLiteral("Προσοχή"));
    QCOMPARE(messages.requests[0].text,
             QStringLiteral("Δεν μπορείτε να προσθέσετε άλλον δείκτη σημείου"));
    QCOMPARE(messages.requests[0].icon, QMessageBox::NoIcon);
    // 255 markers and the placeholder; the refused one was not appended.
    QCOMPARE(g.graph.markerList.size(), std::size_t(256));
  }

  // The operator deletes the markers with the mouse, sets 255 new ones and closes the message for
  // the 256th with Enter: a further Enter goes to the graph and deletes nothing.
  void deleteButtonTakesNoFocus() {
    OpenGraph g;
    g.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    auto* command2 = g.window->findChild<QPushButton*>(QStringLiteral("Command2"));
    g.Click(10, 10);
    QTest::mouseClick(command2, Qt::LeftButton);
    QCOMPARE(int(g.window->Pointer().markerCount), 0);
    // Had the button taken the focus with the click, a later Enter could press it and delete the
    // new markers.
    QVERIFY(!command2->hasFocus());
    for (int k = 0; k < 255; ++k) g.Click(1 + (k % 100), 10);
    QCOMPARE(int(g.window->Pointer().markerCount), 255);
    // The script must stand ready before the click, because the message box holds up Click() until
    // it is closed.
    ModalScript script({[](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }});
    g.Click(5, 10);
    QVERIFY(script.AllPlayed());
    QCOMPARE(g.window->focusWidget(), static_cast<QWidget*>(g.Plot()));
    // Return and the keypad's Enter are different keys in Qt, so both are tried on the widget that
    // has the focus.
    QTest::keyClick(g.window->focusWidget(), Qt::Key_Return);
    QTest::keyClick(g.window->focusWidget(), Qt::Key_Enter);
    QCOMPARE(int(g.window->Pointer().markerCount), 255);
    QCOMPARE(g.graph.markerList.size(), std::size_t(256));
    QVERIFY(g.window->isVisible());
  }

  // With the focus on the plot, Ctrl+P opens the printer dialog as `Command1` does, and Escape
  // closes the window.
  void keys() {
    OpenGraph g;
    // A shortcut such as Ctrl+P works only in an active window, so the test waits for the
    // activation.
    g.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(g.window.get()));
    g.Click(10, 10);
    QCOMPARE(g.window->focusWidget(), static_cast<QWidget*>(g.Plot()));
    bool printDialog = false;
    ModalScript script({[&](QWidget* modal) {
      // Records which dialog came up, then cancels it, so that nothing is printed and the graph
      // stays open.
      printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
      qobject_cast<QDialog*>(modal)->reject();
    }});
    QTest::keyClick(g.Plot(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(script.AllPlayed());
    QVERIFY(printDialog);
    QCOMPARE(script.unexpected, 0);
    QVERIFY(g.window->isVisible());

    // Escape is the dialog's own key, not a shortcut: it needs no activation.
    QTest::keyClick(g.Plot(), Qt::Key_Escape);
    QVERIFY(!g.window->isVisible());
  }

  void scrollBarsMoveTheWindow() {
    OpenGraph g;
    g.Drag(g.At(20, 22.5), g.At(60, 8.5));
    auto* h = g.window->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* v = g.window->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
    // The bar's range is the full 120 minutes less the 40 shown, and its value is the view's start
    // in minutes.
    QCOMPARE(h->maximum(), 80);
    QCOMPARE(h->value(), 20);
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(g.graph.view.viewStart, kT0.addSecs(21 * 60));
    QCOMPARE(h->value(), 21);
    // A page step is 8 minutes here, a fifth of the 40 shown: 21 - 8 = 13.
    h->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(g.graph.view.viewStart, kT0.addSecs(13 * 60));
    // The vertical bar: 0 to 30 full, 8 to 23 shown.
    QCOMPARE(v->maximum(), 15);
    // The value is the lower edge of the view, and the maximum is 30 - 15 = 15. One step up moves
    // both edges by one, to 9 and 24, and leaves the time span alone.
    QCOMPARE(v->value(), 8);
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(g.graph.view.viewBottom, 9.0f);
    QCOMPARE(g.graph.view.viewTop, 24.0f);
    QCOMPARE(g.graph.view.viewSpan, 40);
  }

  void buildGraphRefusesAndShowsTheRow() {
    RecordsState records = TwoHours();
    // Index 7 is row 8 in the numbering of the request, inside the selected rows 3 to 20; that row
    // number is what the callback must receive.
    records.recordRows[7].sampleType = 4;
    GraphState graph;
    MessageLog messages;
    int shownRow = 0;
    GraphRequest request{3, 20, QStringLiteral("S1"), QStringLiteral("P1"),
                         [&shownRow](int row) { shownRow = row; }};
    BuildGraph(nullptr, request, records, graph);
    QCOMPARE(messages.requests.size(), std::size_t(1));
    QCOMPARE(messages.requests[0].title, QStringLiteral("Γράφημα"));
    QCOMPARE(messages.requests[0].icon, QMessageBox::Warning);
    QCOMPARE(messages.requests[0].text, GraphTexts::kMixedTypesText.toString());
    QCOMPARE(shownRow, 8);
    // A single row: the message alone, no row is shown.
    shownRow = 0;
    // `shownRow` was set back to 0 first, since the 8 from the refusal above would otherwise hide
    // whether the callback ran again.
    request.anchorRow = request.otherRow = 30;
    BuildGraph(nullptr, request, records, graph);
    QCOMPARE(messages.requests.back().text, GraphTexts::kTooFewText.toString());
    QCOMPARE(shownRow, 0);
  }

  void buildGraphOpensTheWindowModally() {
    RecordsState records = TwoHours();
    GraphState graph;
    graph.markerList.resize(3);
    QString caption;
    // A start value the list cannot have at that moment, so the check below passes only if the
    // script ran and filled it in.
    std::size_t markersAtOpen = 99;
    // BuildGraph() returns only when the window is closed, so what it shows has to be read inside
    // the script, before Escape ends it.
    ModalScript script({[&](QWidget* modal) {
      caption = modal->windowTitle();
      markersAtOpen = graph.markerList.size();
      QTest::keyClick(modal, Qt::Key_Escape);
    }});
    // The anchor is the higher row, as after a selection made upwards. Rows 121 and 61 become the
    // ordered indexes 60 to 120, which are 60 minutes apart.
    GraphRequest request{121, 61, QStringLiteral("00042"), QStringLiteral("2 - Θάλαμος"), {}};
    BuildGraph(nullptr, request, records, graph);
    QVERIFY(script.AllPlayed());
    QCOMPARE(script.unexpected, 0);
    QCOMPARE(caption, AppTitle() + QStringLiteral(" / Γράφημα (ΣΥΣΤΗΜΑ:00042 , ΖΩΝΗ "
                                                  "ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:2 - Θάλαμος)"));
    QCOMPARE(markersAtOpen, std::size_t(1));
    QCOMPARE(graph.view.firstIndex, 60);
    QCOMPARE(graph.view.lastIndex, 120);
    QCOMPARE(graph.view.viewSpan, 60);
  }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestGraphWindow)
#include "tst_graph_window.moc"
