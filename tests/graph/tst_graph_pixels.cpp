#include <QPainter>
#include <QTest>

#include "GraphFixtures.h"
#include "graph/GraphBuild.h"
#include "graph/GraphPainting.h"
#include "graph/GraphRender.h"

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
