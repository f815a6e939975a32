#include <QPainter>
#include <QTest>
#include <algorithm>

#include "GraphFixtures.h"
#include "graph/GraphBuild.h"
#include "graph/GraphPainting.h"
#include "graph/GraphRender.h"
#include "graph/GraphReport.h"

using Series = std::function<float(int)>;
Q_DECLARE_METATYPE(Series)

namespace {

const std::vector<RecordSample> kNoMarkers{RecordSample{}};

// Every segment drawn on its own with the same pen as the curve, on the plot's image.
QImage EverySegmentImage(const GraphPicture& picture, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintSurface(painter, picture.plot);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0, 128, 0), 0));
  for (std::size_t i = 1; i < picture.curve.size(); ++i)
    painter.drawLine(picture.curve[i - 1], picture.curve[i]);
  return image;
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

int CurvePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(0, 128, 0);
  return count;
}

}  // namespace

class TestGraphPixels : public QObject {
  Q_OBJECT
 private slots:
  // The reduced curve paints the same image, pixel for pixel, as every segment does, on series
  // whose columns hold many values with spikes at different places in each column.
  void reducedCurveIsTheSamePicture_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<Series>("series");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("zoomFrom");  // 0: the whole extent; else the window's first minute
    QTest::addColumn<int>("zoomSpan");
    const Series spikes = [](int i) {
      return static_cast<float>(((qint64(i) * 7919) % 997) / 997.0 * 60.0 - 20.0 +
                                ((i % 331) == 0) * 40);
    };
    const Series wave = WavyValue;
    const Series steps = [](int i) { return static_cast<float>((i / 500) % 7 * 5); };
    QTest::newRow("a year of spikes") << 525600 << spikes << QSize(1600, 900) << 0 << 0;
    QTest::newRow("a month of waves") << 43200 << wave << QSize(1000, 480) << 0 << 0;
    QTest::newRow("steps, narrow") << 20000 << steps << QSize(173, 97) << 0 << 0;
    QTest::newRow("zoomed into spikes") << 100000 << spikes << QSize(800, 450) << 31234 << 9000;
    QTest::newRow("device pixel ratio 2") << 43200 << wave << QSize(2000, 960) << 0 << 0;
    QTest::newRow("fewer points than columns") << 300 << spikes << QSize(800, 450) << 0 << 0;
  }
  void reducedCurveIsTheSamePicture() {
    QFETCH(int, count);
    QFETCH(Series, series);
    QFETCH(QSize, size);
    QFETCH(int, zoomFrom);
    QFETCH(int, zoomSpan);
    const auto rows = MinuteRecords(MakeMoment(2025, 1, 1), count, series);
    GraphView view;
    StartGraphView(view, std::get<GraphPlan>(CheckGraphSelection(rows, 1, count)));
    if (zoomSpan > 0) {
      view.viewStart = view.fullStart.addSecs(qint64(zoomFrom) * 60);
      view.viewSpan = zoomSpan;
      view.viewBottom = 0;
      view.viewTop = 20;
    }
    GraphSurfaces surfaces;
    surfaces.plot = size;
    const GraphPicture reduced =
        RenderGraph(view, rows, u"", u"", kNoMarkers, surfaces, CurveDetail::PerColumn);
    const GraphPicture full =
        RenderGraph(view, rows, u"", u"", kNoMarkers, surfaces, CurveDetail::EverySegment);
    QVERIFY(reduced.curve.size() <= std::size_t(4 * size.width()));
    QVERIFY(reduced.curve.size() <= full.curve.size());

    const QImage reducedImage =
        PaintSurfaceImage(size, 1.0, reduced.plot, &reduced.curve, reduced.curveColour);
    const QImage fullPolyline =
        PaintSurfaceImage(size, 1.0, full.plot, &full.curve, full.curveColour);
    const QImage fullSegments = EverySegmentImage(full, size);
    QVERIFY(CurvePixels(reducedImage) > size.width());
    QCOMPARE(DifferentPixels(reducedImage, fullSegments), 0);
    QCOMPARE(DifferentPixels(reducedImage, fullPolyline), 0);

    // The series are such that the order within a column shows: the lowest and the highest value
    // alone, without the first and the last, draw another picture.
    if (count > size.width() * 4) {
      std::vector<QPoint> extremes;
      for (std::size_t i = 0; i < full.curve.size();) {
        std::size_t j = i;
        QPoint low = full.curve[i], high = full.curve[i];
        for (; j < full.curve.size() && full.curve[j].x() == full.curve[i].x(); ++j) {
          if (full.curve[j].y() > low.y()) low = full.curve[j];
          if (full.curve[j].y() < high.y()) high = full.curve[j];
        }
        extremes.push_back(low);
        extremes.push_back(high);
        i = j;
      }
      const QImage naive = PaintSurfaceImage(size, 1.0, full.plot, &extremes, full.curveColour);
      QVERIFY(DifferentPixels(naive, fullSegments) > 0);
    }
  }

  // The rotated time labels lie wholly inside the time axis, clear of its bottom edge where they
  // begin and of its top edge, and the legend printed below the axis begins clear of them: no
  // character is cut and nothing touches, at any device pixel ratio.
  void timeLabelsClearOfTheEdgesAndTheLegend_data() {
    QTest::addColumn<double>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
  }
  void timeLabelsClearOfTheEdgesAndTheLegend() {
    QFETCH(double, ratio);
    const auto rows =
        MinuteRecords(MakeMoment(2024, 3, 1, 10, 0), 121, [](int i) { return 5.0f + (i % 20); });
    GraphView view;
    StartGraphView(view, std::get<GraphPlan>(CheckGraphSelection(rows, 1, 121)));
    const auto device = [ratio](int w, int h) {
      return QSize(qRound(w * ratio), qRound(h * ratio));
    };
    // The window's surfaces: plot 1000 x 480, time axis 1024 x 150, legend 1088 x 110.
    GraphSurfaces surfaces{device(1000, 480), device(64, 480), device(1024, 150), ratio};
    const GraphPicture picture =
        RenderGraph(view, rows, u"", u"", kNoMarkers, surfaces, CurveDetail::PerColumn);
    QCOMPARE(picture.time.texts.size(), std::size_t(21));
    const QImage time = PaintSurfaceImage(surfaces.time, ratio, picture.time);
    const std::vector<GraphLegendLabel> legend{
        {QStringLiteral("SENTARIX Zozodov plus RV / Γράφημα (ΣΥΣΤΗΜΑ:Ά , ΖΩΝΗ "
                        "ΠΑΡΑΚΟΛΟΥΘΗΣΗΣ:[1] ΨΥΓΕΙΟ)"),
         {0, 0, 0}},
        {QString(), {0, 0, 0}},
        {QStringLiteral("Mονάδα μέτρησης: °C"), {0, 0, 0}}};
    const QImage details = PaintLegendImage(device(1088, 110), ratio, legend);

    const auto inkRows = [](const QImage& image) {
      std::vector<bool> ink(std::size_t(image.height()), false);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() && !ink[std::size_t(y)]; ++x)
          ink[std::size_t(y)] = qGray(image.pixel(x, y)) < 200;
      return ink;
    };
    const std::vector<bool> timeInk = inkRows(time);
    const std::vector<bool> legendInk = inkRows(details);
    const auto firstInk = [](const std::vector<bool>& ink) {
      return int(std::find(ink.begin(), ink.end(), true) - ink.begin());
    };
    const int timeTop = firstInk(timeInk);
    const int timeBottom =
        int(timeInk.size()) - 1 -
        int(std::find(timeInk.rbegin(), timeInk.rend(), true) - timeInk.rbegin());
    const int legendTop = firstInk(legendInk);
    QVERIFY(timeTop < int(timeInk.size()) && legendTop < int(legendInk.size()));
    const int clearance = qRound(2 * ratio);
    QVERIFY2(timeTop >= clearance, qPrintable(QString::number(timeTop)));
    QVERIFY2(time.height() - 1 - timeBottom >= clearance,
             qPrintable(QString::number(time.height() - 1 - timeBottom)));
    // In the printed picture the legend's surface lies right below the time axis.
    const int gap = time.height() - 1 - timeBottom + legendTop;
    QVERIFY2(gap >= qRound(8 * ratio), qPrintable(QString::number(gap)));
  }

  // The images of the window carry the device pixel ratio, so a ratio of 2 paints twice the pixels
  // in the same place.
  void imageKeepsTheRatio() {
    const SurfaceDrawing drawing;
    const QImage image = PaintSurfaceImage(QSize(200, 100), 2.0, drawing);
    QCOMPARE(image.size(), QSize(200, 100));
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.deviceIndependentSize(), QSizeF(100, 50));
  }
};

QTEST_MAIN(TestGraphPixels)
#include "tst_graph_pixels.moc"
