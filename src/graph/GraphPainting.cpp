#include "graph/GraphPainting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "app/WidgetColours.h"
#include "graph/GraphReport.h"

namespace {

// The legend's font and its size in pixels of the window's layout, and its left margin.
constexpr QStringView kLegendFont = u"Arial";
constexpr int kLegendPixelSize = 14;
constexpr double kLegendIndent = 4;
// Above its first line, so that the legend keeps clear of the time labels printed above it.
constexpr double kLegendTopMargin = 6;

Qt::PenStyle PenStyleOf(LineStyle style) {
  switch (style) {
    case LineStyle::Dash:
      return Qt::DashLine;
    case LineStyle::Dot:
      return Qt::DotLine;
    case LineStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

// A font whose cell (ascent and descent) is `cellHeight` pixels high, as close as whole pixel sizes
// allow.
QFont CellFont(const QString& family, int cellHeight, int weight) {
  QFont font(family);
  font.setPixelSize(std::max(cellHeight, 1));
  font.setWeight(static_cast<QFont::Weight>(weight));
  const QFontMetricsF metrics(font);
  if (metrics.height() > cellHeight && metrics.height() > 0)
    font.setPixelSize(std::max(1, qRound(cellHeight * cellHeight / metrics.height())));
  return font;
}

}  // namespace

void PaintSurface(QPainter& painter, const SurfaceDrawing& drawing) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const GraphLine& line : drawing.lines) {
    QPen pen(ToQColor(line.colour), 0, PenStyleOf(line.style));
    painter.setPen(pen);
    painter.drawLine(line.line);
  }
  painter.setPen(QPen(ToQColor(kGraphForeground), 0));
  painter.setBrush(Qt::NoBrush);
  for (const QRectF& rect : drawing.rectangles) painter.drawRect(rect);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const GraphText& text : drawing.texts) {
    const QFont font = CellFont(text.family, text.cellHeight, text.weight);
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(text.colour));
    painter.translate(text.position);
    painter.rotate(-text.angle);
    const double x =
        text.anchor == TextAnchor::TopRight ? -metrics.horizontalAdvance(text.text) : 0;
    painter.drawText(QPointF(x, metrics.ascent()), text.text);
    painter.restore();
  }
}

void PaintCurve(QPainter& painter, const std::vector<QPoint>& curve, const Rgb& colour) {
  if (curve.size() < 2) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(ToQColor(colour), 0));
  // Each segment on its own, as a long curve drawn segment by segment would be: a polyline joins
  // its segments and leaves out some pixels at the joints.
  std::vector<QLine> segments;
  segments.reserve(curve.size() - 1);
  for (std::size_t i = 1; i < curve.size(); ++i) segments.emplace_back(curve[i - 1], curve[i]);
  painter.drawLines(segments.data(), static_cast<int>(segments.size()));
}

QImage PaintSurfaceImage(QSize devicePixels, double pixelRatio, const SurfaceDrawing& drawing,
                         const std::vector<QPoint>* curve, const Rgb& curveColour) {
  QImage image(devicePixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintSurface(painter, drawing);
    if (curve) PaintCurve(painter, *curve, curveColour);
  }
  image.setDevicePixelRatio(pixelRatio);
  return image;
}

QImage PaintLegendImage(QSize devicePixels, double pixelRatio,
                        const std::vector<GraphLegendLabel>& lines) {
  QImage image(devicePixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QFont font(kLegendFont.toString());
    font.setPixelSize(std::max(1, qRound(kLegendPixelSize * pixelRatio)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double y = kLegendTopMargin * pixelRatio;
    for (const GraphLegendLabel& line : lines) {
      painter.setPen(QColor(line.colour.red, line.colour.green, line.colour.blue));
      painter.drawText(QPointF(kLegendIndent * pixelRatio, y + metrics.ascent()), line.text);
      y += metrics.height();
    }
  }
  image.setDevicePixelRatio(pixelRatio);
  return image;
}
