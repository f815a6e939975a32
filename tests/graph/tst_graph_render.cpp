/*
 * Checks the geometry that RenderGraph lays out in pixels, without painting it, and the smaller
 * calculations beside it: tick steps, time steps, marker colours, and number texts in both
 * directions. The picture tests follow one path: MinuteRecords makes rows stored newest first,
 * ViewOf opens a view over their full extent, a test may then move viewStart and viewSpan, and
 * RenderGraph maps the result onto the small surfaces. Expected positions are worked out by hand:
 * x is the minutes from the window's start times the x scale, and y is 50 minus the value times
 * the y scale when the axis begins at 0. The slots share no mutable state, so they can run in any
 * order.
 */
#include <QTest>
#include <algorithm>

#include "GraphFixtures.h"
#include "data/DateTexts.h"
#include "data/Units.h"
#include "graph/GraphBuild.h"
#include "graph/GraphRender.h"

namespace {

// Selects records 1 to rows.size(), so the view spans the whole series. A selection that yields no
// GraphPlan makes std::get throw, which ends the test instead of continuing with a half-built
// view.
GraphView ViewOf(const std::vector<RecordSample>& rows) {
  GraphView view;
  StartGraphView(view,
                 std::get<GraphPlan>(CheckGraphSelection(rows, 1, static_cast<int>(rows.size()))));
  return view;
}

// 101 × 51 device pixels: ten pixels per minute over ten minutes, five per unit over 0 to 10.
GraphSurfaces SmallSurfaces() {
  GraphSurfaces s;
  s.plot = QSize(101, 51);
  // The width of 40 and the time axis height of 120 return in smallGraph: value labels end at x =
  // 40, time labels start at 120 - 3 = 117. Change them together.
  s.unit = QSize(40, 71);
  s.time = QSize(125, 120);
  return s;
}

// Element 0 is a placeholder and is not drawn; real markers start at index 1, so a list without
// markers still has one element.
const std::vector<RecordSample> kNoMarkers{RecordSample{}};

// Finds lines by colour because the plot keeps ticks and limit lines in one list. The pointers
// refer into p.plot.lines, so the picture must outlive the result; do not pass a temporary and
// keep what comes back.
std::vector<const GraphLine*> LinesIn(const GraphPicture& p, const Rgb& colour) {
  std::vector<const GraphLine*> found;
  for (const GraphLine& line : p.plot.lines)
    if (line.colour == colour) found.push_back(&line);
  return found;
}

}  // namespace

class TestGraphRender : public QObject {
  Q_OBJECT
 private slots:
  void tickSteps_data() {
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("minor");
    QTest::addColumn<double>("major");
    QTest::newRow("1") << 1.0 << 0.1 << 1.0;
    QTest::newRow("10") << 10.0 << 0.1 << 1.0;
    QTest::newRow("20") << 20.0 << 0.2 << 2.0;
    QTest::newRow("30") << 30.0 << 0.4 << 4.0;
    QTest::newRow("100") << 100.0 << 1.0 << 10.0;
    QTest::newRow("40000") << 40000.0 << 400.0 << 4000.0;
    QTest::newRow("40010, past the search") << 40010.0 << 400.2 << 4002.0;
    QTest::newRow("1e9") << 1.0e9 << 1.0e7 << 1.0e8;
  }
  void tickSteps() {
    QFETCH(double, range);
    QFETCH(double, minor);
    QFETCH(double, major);
    const TickSteps steps = ComputeTickSteps(range);
    QCOMPARE(steps.minor, minor);
    QCOMPARE(steps.major, major);
    // Ten major steps must cover the range, with a major step below 1 counted as 1. For 30 the
    // step of 4 covers 40; a step of 2 would cover 20 and fail.
    QVERIFY(range <= 10.0 * std::max(steps.major, 1.0));
  }

  void hugeRangeDrawsAFiniteAxis() {
    auto rows = MinuteRecords(MakeMoment(2024, 1, 1), 3, [](int i) { return i * 3.0e8f; });
    const GraphView view = ViewOf(rows);
    // Makes sure the data really goes past 40000, the last range in tickSteps before the row named
    // as past the search. The values reach 6e8, where a fixed small step would produce an enormous
    // number of ticks.
    QVERIFY(view.fullTop - view.fullBottom > 40000.0f);
    const GraphPicture p = RenderGraph(view, rows, u"", u"", kNoMarkers, SmallSurfaces());
    QVERIFY(!p.unit.texts.empty());
    // Ten major steps give 11 labels counting both ends, so 12 leaves room for one more.
    QVERIFY(p.unit.texts.size() <= 12);
    QVERIFY(p.plot.lines.size() < 200);
  }

  void timeStep_data() {
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("step");
    QTest::newRow("19") << 19 << 1;
    QTest::newRow("30, 1.5 to 2") << 30 << 2;
    QTest::newRow("50, 2.5 to 2") << 50 << 2;
    QTest::newRow("70, 3.5 to 4") << 70 << 4;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("a year") << 525599 << 26280;
  }
  void timeStep() {
    QFETCH(int, span);
    QFETCH(int, step);
    // The step is span / 20 rounded half to even and at least 1: 50 / 20 = 2.5 gives 2, 70 / 20 =
    // 3.5 gives 4, and 1 / 20 would round to 0 but gives 1. A step of 0 would never advance along
    // the axis.
    QCOMPARE(ComputeTimeStep(span), step);
  }

  void markerColoursRepeatEverySeven() {
    QCOMPARE(MarkerColour(1), (Rgb{0, 0, 0}));
    QCOMPARE(MarkerColour(2), (Rgb{0, 0, 128}));
    QCOMPARE(MarkerColour(7), (Rgb{128, 128, 0}));
    QCOMPARE(MarkerColour(8), (Rgb{0, 0, 0}));
    // Runs to 255, the highest number a marker can get in ClickPlot.
    for (int k = 1; k <= 255; ++k) QCOMPARE(MarkerColour(k + 7), MarkerColour(k));
  }

  void smallGraph() {
    const Moment t0 = MakeMoment(2024, 3, 1, 10, 0);
    // Eleven records over ten minutes, 2 to 7: the scale is 0 to 10.
    const auto rows = MinuteRecords(
        t0, 11, [](int i) { return 2.0f + i * 0.5f; }, 1);
    const GraphView view = ViewOf(rows);
    const GraphPicture p = RenderGraph(view, rows, u"2,0", u"8,5", kNoMarkers, SmallSurfaces());
    // The scales divide the size less one pixel, so that both ends of the range land on a pixel:
    // (101 - 1) / 10 minutes = 10 and (51 - 1) / 10 units = 5.
    QCOMPARE(p.mapping.XScale(), 10.0);
    QCOMPARE(p.mapping.YScale(), 5.0);

    // The frame from the first to the last pixel.
    QCOMPARE(p.plot.rectangles.size(), std::size_t(1));
    QCOMPARE(p.plot.rectangles[0], QRectF(0, 0, 100, 50));

    // Ticks in the foreground colour: 101 minor (0 to 10 by 0.1), 11 major, 11 time ticks.
    const auto ticks = LinesIn(p, kGraphForeground);
    QCOMPARE(ticks.size(), std::size_t(101 + 11 + 11));
    // A major tick at 5 is span / 150 minutes long, at pixel row 25.
    QVERIFY(std::any_of(ticks.begin(), ticks.end(), [](const GraphLine* l) {
      // Value 5 lies at 50 - 5 × 5 = 25, and 10 / 150 of a minute at 10 pixels per minute is about
      // 0.67 pixels. The comparison is fuzzy because such products need not come out exact.
      return qFuzzyCompare(l->line.y1(), 25.0) && qFuzzyCompare(l->line.x2(), 10.0 * 10 / 150);
    }));
    // The time tick at minute 3 rises range / 64 above the bottom.
    QVERIFY(std::any_of(ticks.begin(), ticks.end(), [](const GraphLine* l) {
      return l->line.x1() == 30.0 && l->line.x2() == 30.0 && l->line.y2() == 50.0 &&
             qFuzzyCompare(l->line.y1(), 50.0 - 10.0 / 64 * 5);
    }));

    // The upper limit dashed red, the lower dotted blue, across the window.
    const auto upper = LinesIn(p, kMaxLimitColour);
    QCOMPARE(upper.size(), std::size_t(1));
    QCOMPARE(upper[0]->style, LineStyle::Dash);
    // 8.5 lies at 50 - 8.5 × 5 = 7.5; limit lines keep the fraction, while curve points are whole
    // pixels.
    QCOMPARE(upper[0]->line, QLineF(0, 7.5, 100, 7.5));
    const auto lower = LinesIn(p, kMinLimitColour);
    QCOMPARE(lower.size(), std::size_t(1));
    QCOMPARE(lower[0]->style, LineStyle::Dot);
    QCOMPARE(lower[0]->line, QLineF(0, 40, 100, 40));
    // The labels repeat the limit texts as given, decimal comma included, rather than reformatting
    // the parsed number.
    QCOMPARE(p.maxLimitLabel.value_or(QString()), QStringLiteral("8,5"));
    QCOMPARE(p.minLimitLabel.value_or(QString()), QStringLiteral("2,0"));

    // Value labels 0 to 10, right-aligned at the axis' right edge, a little above their tick.
    QCOMPARE(p.unit.texts.size(), std::size_t(11));
    QCOMPARE(p.unit.texts.front().text, QStringLiteral("0"));
    QCOMPARE(p.unit.texts.back().text, QStringLiteral("10"));
    for (const GraphText& t : p.unit.texts) {
      QCOMPARE(t.anchor, TextAnchor::TopRight);
      QCOMPARE(t.position.x(), 40.0);
      QCOMPARE(t.angle, 0.0);
      QCOMPARE(t.family, QStringLiteral("Arial"));
      QCOMPARE(t.cellHeight, 18);
    }
    // Label 4 belongs to value 4, at 50 - 4 × 5 = 30, so the labels must run from the bottom of
    // the scale upwards.
    QCOMPARE(p.unit.texts[4].position.y(), 30.0 - 0.6);

    // Time labels every minute (span 10 < 20), reading upwards from 3 pixels above the bottom
    // edge.
    QCOMPARE(p.time.texts.size(), std::size_t(11));
    QCOMPARE(p.time.texts[0].text, QStringLiteral("01/03/2024 - 10:00"));
    QCOMPARE(p.time.texts[10].text, QStringLiteral("01/03/2024 - 10:10"));
    QCOMPARE(p.time.texts[3].angle, 90.0);
    QCOMPARE(p.time.texts[3].position, QPointF(30.0 - 0.6, 120.0 - 3.0));

    // The curve from the oldest record, one point per minute.
    QCOMPARE(p.curveColour, (Rgb{0, 128, 0}));
    QCOMPARE(p.curve.size(), std::size_t(11));
    QCOMPARE(p.curve.front(), QPoint(0, 40));
    QCOMPARE(p.curve.back(), QPoint(100, 15));
    // The unit comes from the records: smallGraph passes 1 to MinuteRecords, where the other tests
    // keep the default.
    QCOMPARE(p.unitText, UnitText(1));
  }

  void emptyLimitDrawsNothing() {
    const auto rows = MinuteRecords(MakeMoment(2024, 3, 1), 11, [](int i) { return i * 1.0f; });
    const GraphPicture p = RenderGraph(ViewOf(rows), rows, u"", u"", kNoMarkers, SmallSurfaces());
    QVERIFY(LinesIn(p, kMaxLimitColour).empty());
    QVERIFY(LinesIn(p, kMinLimitColour).empty());
    QVERIFY(!p.maxLimitLabel);
    QVERIFY(!p.minLimitLabel);
  }

  void markersInsideTheWindowOnly() {
    const Moment t0 = MakeMoment(2024, 3, 1, 10, 0);
    const auto rows = MinuteRecords(t0, 11, [](int i) { return i * 0.5f; });
    GraphView view = ViewOf(rows);
    std::vector<RecordSample> markers{RecordSample{}};
    // Rows are newest first and end at minute 10, so minute m is at index 10 - m. Markers 1 to 4
    // therefore sit at minutes 1, 8, 3 and 9, deliberately out of time order.
    for (int minute : {1, 8, 3, 9}) markers.push_back(rows[static_cast<std::size_t>(10 - minute)]);
    // The window from minute 2 to minute 8: markers 1 and 4 lie outside.
    view.viewStart = t0.addSecs(120);
    view.viewSpan = 6;
    GraphPicture p = RenderGraph(view, rows, u"", u"", markers, SmallSurfaces());
    QCOMPARE(p.markers.size(), std::size_t(2));
    // A marker keeps its number and colour from its place in the list, even when earlier ones are
    // left out. Marker 2 at minute 8 is on the window's closing edge and still counts: (8 - 2) ×
    // 100 / 6 = 100.
    QCOMPARE(p.markers[0].number, 2);
    QCOMPARE(p.markers[0].colour, MarkerColour(2));
    QCOMPARE(p.markers[0].x, 100.0);
    QCOMPARE(p.markers[1].number, 3);
    QCOMPARE(p.markers[1].colour, (Rgb{0, 128, 0}));
    QCOMPARE(p.markers[1].x, 100.0 / 6);

    // Zoomed out again to the full extent, marker 1 is at its time.
    view = ViewOf(rows);
    p = RenderGraph(view, rows, u"", u"", markers, SmallSurfaces());
    QCOMPARE(p.markers.size(), std::size_t(4));
    QCOMPARE(p.markers[0].number, 1);
    QCOMPARE(p.markers[0].x, 10.0);
    QCOMPARE(p.markers[3].colour, MarkerColour(4));
  }

  void curveClippedToTheWindow() {
    const Moment t0 = MakeMoment(2024, 3, 1, 10, 0);
    const auto rows = MinuteRecords(t0, 101, [](int i) { return (i % 10) * 1.0f; });
    GraphView view = ViewOf(rows);
    view.viewStart = t0.addSecs(40 * 60 + 30);  // in minute 40
    view.viewSpan = 10;
    GraphSurfaces s = SmallSurfaces();
    const GraphPicture p =
        RenderGraph(view, rows, u"", u"", kNoMarkers, s, CurveDetail::EverySegment);
    // From the record at minute 40 (x = 0, its segment to minute 41 reaches in) to minute 50.
    QCOMPARE(p.curve.size(), std::size_t(11));
    QCOMPARE(p.curve.front().x(), 0);
    QCOMPARE(p.curve.back().x(), 100);

    // A window before every record: nothing; one that starts inside: from the last record at or
    // before its start.
    view.viewStart = t0.addSecs(-3600);
    view.viewSpan = 30;
    QVERIFY(RenderGraph(view, rows, u"", u"", kNoMarkers, s).curve.empty());
    view.viewStart = t0.addSecs(95 * 60);
    view.viewSpan = 30;
    const GraphPicture tail = RenderGraph(view, rows, u"", u"", kNoMarkers, s);
    // Minutes 95 to 100 give six points; the window runs on to minute 125, but the curve stops at
    // the newest record.
    QCOMPARE(tail.curve.size(), std::size_t(6));
    QCOMPARE(tail.curve.front().x(), 0);
  }

  void perColumnKeepsTheExtremes() {
    // 50 records to a pixel column: the reduced curve keeps the first, lowest, highest and last
    // of each column and no more.
    const auto rows = MinuteRecords(MakeMoment(2024, 1, 1), 5001,
                                    [](int i) { return static_cast<float>((i * 37) % 23); });
    const GraphView view = ViewOf(rows);
    const GraphPicture full =
        RenderGraph(view, rows, u"", u"", kNoMarkers, SmallSurfaces(), CurveDetail::EverySegment);
    const GraphPicture reduced =
        RenderGraph(view, rows, u"", u"", kNoMarkers, SmallSurfaces(), CurveDetail::PerColumn);
    QCOMPARE(full.curve.size(), std::size_t(5001));
    // Columns 0 to 100 make 101, with at most four points in each.
    QVERIFY(reduced.curve.size() <= 4 * 101);
    for (int column = 0; column <= 100; ++column) {
      // The sentinels expose a column that the reduction lost: its reduced bounds stay at INT_MAX
      // and INT_MIN and differ from the full ones. Since y grows downwards, the smallest y is the
      // highest value.
      int lowF = INT_MAX, highF = INT_MIN, lowR = INT_MAX, highR = INT_MIN;
      for (const QPoint& q : full.curve)
        if (q.x() == column) lowF = std::min(lowF, q.y()), highF = std::max(highF, q.y());
      for (const QPoint& q : reduced.curve)
        if (q.x() == column) lowR = std::min(lowR, q.y()), highR = std::max(highR, q.y());
      QCOMPARE(lowR, lowF);
      QCOMPARE(highR, highF);
    }
  }

  void generalNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << 40.0 << QStringLiteral("40");
    QTest::newRow("negative") << -10.0 << QStringLiteral("-10");
    QTest::newRow("zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("fraction") << 22.5 << QStringLiteral("22.5");
    // The float is widened to double first, which exposes digits beyond its precision; seven
    // significant digits cut them off again.
    QTest::newRow("seven digits") << double(22.504971f) << QStringLiteral("22.50497");
  }
  void generalNumbers() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(GeneralNumberText(value), text);
  }

  void limitValues() {
    // Comma and point both serve as the decimal separator. The fallback 0 differs from both
    // expected values, so a failed parse cannot pass unnoticed.
    QCOMPARE(LimitValue(u"30,5").value_or(0), 30.5);
    QCOMPARE(LimitValue(u"-2.0").value_or(0), -2.0);
    QVERIFY(!LimitValue(u"ab"));
  }
};

// Starts a QCoreApplication without GUI support, so tests here should inspect the picture's data;
// painting text needs the GUI application that QTEST_MAIN can set up.
QTEST_GUILESS_MAIN(TestGraphRender)
#include "tst_graph_render.moc"
