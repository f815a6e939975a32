#include <QTest>
#include <limits>

#include "GraphFixtures.h"
#include "data/Units.h"
#include "graph/GraphBuild.h"
#include "graph/GraphInteraction.h"
#include "graph/GraphTexts.h"

namespace {

const Moment kT0 = MakeMoment(2024, 3, 1, 10, 0);

GraphView FullView(const std::vector<RecordSample>& rows) {
  GraphView view;
  StartGraphView(view,
                 std::get<GraphPlan>(CheckGraphSelection(rows, 1, static_cast<int>(rows.size()))));
  return view;
}

// The nearest record as a walk from the newest to the oldest finds it.
std::optional<qint32> WalkNearest(const std::vector<RecordSample>& rows, qint32 first, qint32 last,
                                  const Moment& t) {
  for (qint32 i = first; i <= last; ++i) {
    const qint64 d = MinutesBetween(t, rows[static_cast<std::size_t>(i)].moment);
    if (d == 0) return i;
    if (d < 0) {
      if (i > first && MinutesBetween(t, rows[static_cast<std::size_t>(i - 1)].moment) < -d)
        return i - 1;
      return i;
    }
  }
  return std::nullopt;
}

}  // namespace

class TestGraphInteraction : public QObject {
  Q_OBJECT
 private slots:
  void nearestRecord_data() {
    QTest::addColumn<int>("minute");  // t, minutes from kT0
    QTest::addColumn<int>("record");  // the minute of the record read out, -1 for none
    // Records every 4 minutes from minute 0 to minute 40.
    QTest::newRow("on a record's minute") << 8 << 8;
    QTest::newRow("halfway goes to the older") << 10 << 8;
    QTest::newRow("one minute closer to the newer") << 11 << 12;
    QTest::newRow("one minute after the older") << 9 << 8;
    QTest::newRow("the oldest") << 0 << 0;
    QTest::newRow("after the newest") << 45 << 40;
    QTest::newRow("every record after t") << -1 << -1;
  }
  void nearestRecord() {
    QFETCH(int, minute);
    QFETCH(int, record);
    const auto rows = MinuteRecords(
        kT0, 11, [](int i) { return float(i); }, 0, 4);
    const Moment t = kT0.addSecs(minute * 60 + 30);
    const auto found = NearestRecord(rows, 0, 10, t);
    QCOMPARE(found.has_value(), record >= 0);
    if (found) QCOMPARE(rows[static_cast<std::size_t>(*found)].moment, kT0.addSecs(record * 60));
    QCOMPARE(found, WalkNearest(rows, 0, 10, t));
  }

  // A record without a finite value (NULL is NaN) is not on the curve, so the cursor does not
  // read it out either: the nearest record with a value is taken, by the same rules.
  void nearestRecordHasAValue_data() {
    QTest::addColumn<float>("bad");
    QTest::addColumn<QList<int>>("badMinutes");  // records every 4 minutes from 0 to 40
    QTest::addColumn<int>("minute");             // t, minutes from kT0
    QTest::addColumn<int>("record");             // the minute read out, -1 for none
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("NULL on t's minute, a tie to the older") << nan << QList<int>{8} << 8 << 4;
    QTest::newRow("+inf on t's minute, the newer nearer") << inf << QList<int>{8} << 9 << 12;
    QTest::newRow("-inf on t's minute, the older nearer") << -inf << QList<int>{8} << 7 << 4;
    QTest::newRow("NULL newer neighbour") << nan << QList<int>{12} << 11 << 8;
    QTest::newRow("NULL older neighbour") << nan << QList<int>{8} << 10 << 12;
    QTest::newRow("a run of NULLs") << nan << QList<int>{8, 12, 16} << 13 << 20;
    QTest::newRow("NULL newest") << nan << QList<int>{40} << 45 << 36;
    QTest::newRow("no value at or before t") << nan << QList<int>{0} << 2 << -1;
    QTest::newRow("no value at all")
        << inf << QList<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40} << 20 << -1;
  }
  void nearestRecordHasAValue() {
    QFETCH(float, bad);
    QFETCH(QList<int>, badMinutes);
    QFETCH(int, minute);
    QFETCH(int, record);
    const auto rows = MinuteRecords(
        kT0, 11, [&](int i) { return badMinutes.contains(i * 4) ? bad : float(i) + 0.5f; }, 0, 4);
    const auto found = NearestRecord(rows, 0, 10, kT0.addSecs(minute * 60 + 30));
    QCOMPARE(found.has_value(), record >= 0);
    if (!found) return;
    const RecordSample& taken = rows[static_cast<std::size_t>(*found)];
    QCOMPARE(taken.moment, kT0.addSecs(record * 60));
    QCOMPARE(ReadOutOf(taken).value,
             QString::number(record / 4) + QStringLiteral(".5") + UnitText(0));
  }

  void nearestRecordAgreesWithTheWalk() {
    // Uneven gaps and several records in one minute.
    std::vector<RecordSample> rows;
    int minute = 0;
    for (int i = 0; i < 300; ++i) {
      minute += (i * 7) % 5;  // gaps of 0 to 4 minutes
      rows.push_back({float(i), kT0.addSecs(minute * 60 + (i % 3) * 10), 0});
    }
    std::reverse(rows.begin(), rows.end());
    for (qint32 first : {0, 17}) {
      const qint32 last = 290;
      for (int m = -3; m <= minute + 3; ++m) {
        const Moment t = kT0.addSecs(m * 60);
        QCOMPARE(NearestRecord(rows, first, last, t), WalkNearest(rows, first, last, t));
      }
    }
  }

  void cursorMomentRoundsHalfToEven() {
    QCOMPARE(CursorMoment(kT0, 2.5), kT0.addSecs(120));
    QCOMPARE(CursorMoment(kT0, 3.5), kT0.addSecs(240));
    QCOMPARE(CursorMoment(kT0, 3.49), kT0.addSecs(180));
  }

  void readOut() {
    const ReadOut r = ReadOutOf({21.25f, MakeMoment(2024, 3, 5, 9, 7, 30), 0});
    QCOMPARE(r.time, QStringLiteral("05/03/2024 - 09:07"));
    QCOMPARE(r.value, QStringLiteral("21.25") + UnitText(0));
  }

  void zoomInToTheDraggedRectangle() {
    const auto rows = MinuteRecords(kT0, 101, [](int i) { return float(i % 30); });
    GraphView view = FullView(rows);  // 0 to 30 over 100 minutes
    QCOMPARE(ZoomIn(view, 62.4, 12.7, 20.5, 23.2), ViewChange::Changed);
    QCOMPARE(view.viewStart, kT0.addSecs(20 * 60));  // 20.5 rounds to 20
    QCOMPARE(view.viewSpan, 42);
    QCOMPARE(view.viewTop, 24.0f);
    QCOMPARE(view.viewBottom, 12.0f);
    // At the top of the full extent the rectangle moves down a unit.
    QCOMPARE(ZoomIn(view, 1, 30.0, 10, 21.2), ViewChange::Changed);
    QCOMPARE(view.viewTop, 30.0f);
    QCOMPARE(view.viewBottom, 20.0f);
    // Less than one clock minute: no change.
    const GraphView before = view;
    QCOMPARE(ZoomIn(view, 3.4, 5, 2.6, 8), ViewChange::None);
    QCOMPARE(view.viewStart, before.viewStart);
    QCOMPARE(view.viewSpan, before.viewSpan);
  }

  void zoomInOverTheWholeHeightStaysInside() {
    const auto rows = MinuteRecords(kT0, 11, [](int i) { return i * 0.9f; });
    GraphView view = FullView(rows);  // 0 to 10
    ZoomIn(view, 1, 10.0, 5, -0.05);
    QCOMPARE(view.viewTop, 10.0f);
    QCOMPARE(view.viewBottom, 0.0f);
  }

  void zoomOutAtTheFullExtentChangesNothing() {
    const auto rows = MinuteRecords(kT0, 101, [](int i) { return float(i % 30); });
    GraphView view = FullView(rows);
    ZoomOut(view);
    QCOMPARE(view.viewStart, view.fullStart);
    QCOMPARE(view.viewSpan, 100);
    QCOMPARE(view.viewBottom, view.fullBottom);
    QCOMPARE(view.viewTop, view.fullTop);
  }

  void zoomOutDoublesAroundTheWindow() {
    const auto rows = MinuteRecords(kT0, 101, [](int i) { return float(i % 30); });
    GraphView view = FullView(rows);
    view.viewStart = kT0.addSecs(40 * 60);
    view.viewSpan = 15;
    view.viewBottom = 12;
    view.viewTop = 17;
    ZoomOut(view);
    QCOMPARE(view.viewStart, kT0.addSecs(32 * 60));  // 7.5 rounds to 8
    QCOMPARE(view.viewSpan, 30);
    QCOMPARE(view.viewBottom, 9.0f);  // floor(12 - 2.5)
    QCOMPARE(view.viewTop, 19.0f);
    // Near the ends it stops at the full extent.
    view.viewStart = kT0.addSecs(90 * 60);
    view.viewSpan = 8;
    view.viewBottom = 25;
    view.viewTop = 29;
    ZoomOut(view);
    QCOMPARE(view.viewStart, kT0.addSecs(86 * 60));
    QCOMPARE(view.viewSpan, 14);
    QCOMPARE(view.viewBottom, 23.0f);
    QCOMPARE(view.viewTop, 30.0f);
    // From the bottom of the full extent likewise.
    view.viewBottom = 1;
    view.viewTop = 5;
    ZoomOut(view);
    QCOMPARE(view.viewBottom, 0.0f);
    QCOMPARE(view.viewTop, 8.0f);
  }

  void releaseFlags() {
    const auto rows = MinuteRecords(kT0, 101, [](int i) { return float(i % 30); });
    GraphView view = FullView(rows);
    view.zoomedOnce = false;
    PointerState pointer;
    // A right release before any drag of the run does nothing.
    pointer.buttonDown = true;
    QCOMPARE(ReleaseButton(view, pointer, MouseButton::Right), ViewChange::None);
    QVERIFY(!view.suppressClick);
    QVERIFY(!pointer.buttonDown);
    QCOMPARE(pointer.lastButton, MouseButton::Right);
    // A drag ending at x = 0 is no drag: no zoom, the click is taken.
    pointer.pressX = 30;
    pointer.dragX = 0;
    QCOMPARE(ReleaseButton(view, pointer, MouseButton::Left), ViewChange::None);
    QVERIFY(!view.zoomedOnce);
    QVERIFY(!view.suppressClick);
    // A drag zooms and suppresses the click; a drag under a minute still sets ZoomedOnce.
    pointer.pressX = 30.2f;
    pointer.dragX = 30.4f;
    pointer.dragY = 5;
    QCOMPARE(ReleaseButton(view, pointer, MouseButton::Left), ViewChange::None);
    QVERIFY(view.zoomedOnce);
    QVERIFY(view.suppressClick);
    QCOMPARE(pointer.dragX, 0.0f);
    pointer.pressX = 20;
    pointer.pressY = 10;
    pointer.dragX = 60;
    pointer.dragY = 20;
    QCOMPARE(ReleaseButton(view, pointer, MouseButton::Left), ViewChange::Changed);
    QCOMPARE(view.viewSpan, 40);
    // Now the right button zooms out and suppresses the click; a plain left release clears it.
    view.suppressClick = false;
    QCOMPARE(ReleaseButton(view, pointer, MouseButton::Right), ViewChange::Changed);
    QCOMPARE(view.viewSpan, 80);
    QVERIFY(view.suppressClick);
    QCOMPARE(ReleaseButton(view, pointer, MouseButton::Middle), ViewChange::None);
    QVERIFY(!view.suppressClick);
  }

  void scrollBars_data() {
    QTest::addColumn<int>("fullMinutes");
    QTest::addColumn<int>("viewOffset");
    QTest::addColumn<int>("viewSpan");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("large");
    QTest::newRow("full extent") << 1000 << 0 << 1000 << 0 << 0 << 1.0 << 1;
    QTest::newRow("small") << 1000 << 250 << 500 << 500 << 250 << 1.0 << 50;
    QTest::newRow("a few") << 1000 << 3 << 995 << 5 << 3 << 1.0 << 1;
    QTest::newRow("a year, factor below 1")
        << 525600 << 262800 << 60 << 32767 << 16385 << 32767.0 / 525540 << 3277;
  }
  void scrollBars() {
    QFETCH(int, fullMinutes);
    QFETCH(int, viewOffset);
    QFETCH(int, viewSpan);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(double, factor);
    QFETCH(int, large);
    GraphView view;
    view.fullStart = kT0;
    view.fullEnd = kT0.addSecs(qint64(fullMinutes) * 60);
    view.viewStart = kT0.addSecs(qint64(viewOffset) * 60);
    view.viewSpan = viewSpan;
    view.fullBottom = view.viewBottom = 0;
    view.fullTop = view.viewTop = 40;
    const ScrollBarSettings bars = ConfigureScrollBars(view);
    QCOMPARE(bars.hMinimum, 0);
    QCOMPARE(bars.hMaximum, maximum);
    QCOMPARE(bars.hValue, value);
    QCOMPARE(view.hScrollFactor, factor);
    QCOMPARE(int(view.lastHValue), value);
    QCOMPARE(bars.hLargeChange, large);
  }

  void verticalBar() {
    GraphView view;
    view.fullStart = view.viewStart = kT0;
    view.fullEnd = kT0.addSecs(600);
    view.viewSpan = 10;
    view.fullBottom = -20;
    view.fullTop = 40;
    view.viewBottom = 10;
    view.viewTop = 25;
    ScrollBarSettings bars = ConfigureScrollBars(view);
    QCOMPARE(bars.vMaximum, 45);
    QCOMPARE(bars.vValue, 30);
    QCOMPARE(bars.vLargeChange, 4);  // 4.5 to even
    QCOMPARE(ScrollVertically(view, 5), ViewChange::Changed);
    QCOMPARE(view.viewBottom, -15.0f);
    QCOMPARE(view.viewTop, 0.0f);

    // A range beyond a 16-bit position is scaled into it and back.
    view.fullBottom = 0;
    view.fullTop = 200000;
    view.viewBottom = 100000;
    view.viewTop = 100010;
    bars = ConfigureScrollBars(view);
    QCOMPARE(bars.vMaximum, 32767);
    QCOMPARE(bars.vValue, 16384);
    QVERIFY(view.vScrollFactor < 1.0);
    ScrollVertically(view, 32767);
    QCOMPARE(view.viewTop, 200000.0f);
    QCOMPARE(view.viewTop - view.viewBottom, 10.0f);
    ScrollVertically(view, 0);
    QCOMPARE(view.viewBottom, 0.0f);
  }

  void horizontalScrolling() {
    GraphView view;
    view.fullStart = view.viewStart = kT0;
    view.fullEnd = kT0.addSecs(525600LL * 60);
    view.viewSpan = 60;
    view.fullBottom = view.viewBottom = 0;
    view.fullTop = view.viewTop = 40;
    ConfigureScrollBars(view);
    QVERIFY(view.hScrollFactor < 1.0);
    // An arrow step: one minute, though one bar unit stands for about 16 minutes.
    QCOMPARE(ScrollHorizontally(view, 1), ViewChange::Changed);
    QCOMPARE(view.viewStart, kT0.addSecs(60));
    ConfigureScrollBars(view);
    QCOMPARE(int(view.lastHValue), 0);
    ScrollHorizontally(view, 1);
    QCOMPARE(view.viewStart, kT0.addSecs(120));
    // A page step: the large change over the factor.
    ConfigureScrollBars(view);
    const int large = ConfigureScrollBars(view).hLargeChange;
    ScrollHorizontally(view, view.lastHValue + large);
    QCOMPARE(view.viewStart, kT0.addSecs((2 + RoundHalfEven(large / view.hScrollFactor)) * 60));
    // The far end: the window ends at the full extent's end, not after it.
    ConfigureScrollBars(view);
    ScrollHorizontally(view, 32767);
    QCOMPARE(view.viewStart, view.fullEnd.addSecs(-60 * 60));
    // While the bars are being set, their changes are not scrolling.
    view.scrollSync = true;
    QCOMPARE(ScrollHorizontally(view, 0), ViewChange::None);
    QCOMPARE(ScrollVertically(view, 0), ViewChange::None);
  }

  void marking() {
    GraphView view;
    PointerState pointer;
    std::vector<RecordSample> markers{RecordSample{}};
    QString log;
    pointer.lastButton = MouseButton::Left;
    // Nothing read out yet: nothing to mark.
    QCOMPARE(ClickPlot(view, pointer, markers, log, {}, {}), ClickOutcome::Ignored);
    pointer.pointed = true;
    pointer.pointedRecord = {12.5f, kT0, 0};
    QCOMPARE(ClickPlot(view, pointer, markers, log, QStringLiteral("A"), QStringLiteral("B")),
             ClickOutcome::Marked);
    pointer.pointedRecord = {13.5f, kT0.addSecs(60), 0};
    QCOMPARE(ClickPlot(view, pointer, markers, log, QStringLiteral("C"), QStringLiteral("D")),
             ClickOutcome::Marked);
    QCOMPARE(log, QStringLiteral("Χρόνος μαρκαρισμένου σημείου 2: C\r\nΈνδειξη μαρκαρισμένου "
                                 "σημείου 2: D\r\n\r\nΧρόνος μαρκαρισμένου σημείου 1: A\r\n"
                                 "Ένδειξη μαρκαρισμένου σημείου 1: B\r\n\r\n"));
    QCOMPARE(markers.size(), std::size_t(3));
    QCOMPARE(markers[1].value, 12.5f);
    QCOMPARE(markers[2].moment, kT0.addSecs(60));
    QCOMPARE(int(pointer.nextColour), 2);

    // A click right after a drag or a zoom, a pending drag, or another button: no marker.
    view.suppressClick = true;
    QCOMPARE(ClickPlot(view, pointer, markers, log, {}, {}), ClickOutcome::Ignored);
    view.suppressClick = false;
    pointer.dragX = 4;
    QCOMPARE(ClickPlot(view, pointer, markers, log, {}, {}), ClickOutcome::Ignored);
    pointer.dragX = 0;
    pointer.lastButton = MouseButton::Right;
    QCOMPARE(ClickPlot(view, pointer, markers, log, {}, {}), ClickOutcome::Ignored);
    pointer.lastButton = MouseButton::Left;

    // Up to 255; the 256th is refused and changes nothing.
    while (pointer.markerCount < 255)
      QCOMPARE(ClickPlot(view, pointer, markers, log, {}, {}), ClickOutcome::Marked);
    QCOMPARE(markers.size(), std::size_t(256));
    QCOMPARE(int(pointer.nextColour), 255 % 7);
    const QString fullLog = log;
    QCOMPARE(ClickPlot(view, pointer, markers, log, {}, {}), ClickOutcome::LimitReached);
    QCOMPARE(markers.size(), std::size_t(256));
    QCOMPARE(log, fullLog);
    QCOMPARE(int(pointer.markerCount), 255);

    DeleteMarkers(pointer, markers, log);
    QCOMPARE(markers.size(), std::size_t(1));
    QVERIFY(log.isEmpty());
    QCOMPARE(int(pointer.markerCount), 0);
    QCOMPARE(int(pointer.nextColour), 0);
    QCOMPARE(ClickPlot(view, pointer, markers, log, {}, {}), ClickOutcome::Marked);
    QVERIFY(log.startsWith(u"Χρόνος μαρκαρισμένου σημείου 1: "));
  }

  void insidePlot() {
    GraphView view;
    view.viewSpan = 10;
    view.viewBottom = -5;
    view.viewTop = 5;
    QVERIFY(InsidePlot(view, 0, -5));
    QVERIFY(InsidePlot(view, 10, 5));
    QVERIFY(!InsidePlot(view, 10.01, 0));
    QVERIFY(!InsidePlot(view, 3, -5.1));
  }
};

QTEST_GUILESS_MAIN(TestGraphInteraction)
#include "tst_graph_interaction.moc"
