#include "graph/GraphRender.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

#include "data/DateTexts.h"
#include "data/Units.h"

namespace {

constexpr std::array<Rgb, 7> kMarkerColours{{{0, 0, 0},
                                             {0, 0, 128},
                                             {0, 128, 0},
                                             {0, 128, 128},
                                             {128, 0, 0},
                                             {128, 0, 128},
                                             {128, 128, 0}}};

// No axis gets more ticks than this, whatever the range and the step.
constexpr int kMaxTicks = 100000;
// Curve points far outside the surface are held this far out, so that pixel arithmetic stays in
// integers; a line to such a point crosses the surface at the same pixels to well below one.
constexpr double kPixelLimit = 1.0e7;

constexpr QStringView kLabelFont = u"Arial";
constexpr int kLabelCellHeight = 18;
constexpr int kLabelWeight = 400;
// The time labels begin this far (layout pixels) above the bottom edge of the time axis: begun on
// the edge itself, the ink of their first character reaches past it and is cut, and it touches
// whatever lies below the axis in the printed picture.
constexpr double kTimeLabelInset = 3.0;

qint64 FloorDiv60(qint64 seconds) {
  qint64 q = seconds / 60;
  if (seconds % 60 != 0 && seconds < 0) --q;
  return q;
}

int PixelOf(double value) {
  return static_cast<int>(std::floor(std::clamp(value, -kPixelLimit, kPixelLimit) + 0.5));
}

// The curve as the plot draws it, oldest first: every record whose segment reaches into the
// window, from the last one at or before its start to the first one at or after its end.
void AddCurve(GraphPicture& picture, const GraphView& view, const std::vector<RecordSample>& rows,
              CurveDetail detail) {
  const qint32 first = view.firstIndex;
  const qint32 last = view.lastIndex;
  const qint64 count = static_cast<qint64>(last) - first + 1;
  if (count < 2 || first < 0 || static_cast<std::size_t>(last) >= rows.size()) return;
  const qint64 startMinute = FloorDiv60(view.viewStart.toSecsSinceEpoch());
  const qint32 span = view.viewSpan;
  // Position j counts from the oldest plotted record.
  const auto minuteAt = [&](qint64 j) {
    return FloorDiv60(rows[static_cast<std::size_t>(last - j)].moment.toSecsSinceEpoch()) -
           startMinute;
  };
  // The records run forwards in time (the building of the graph checks it), so both ends are
  // found by halving.
  const auto firstWhere = [&](auto&& predicate) {
    qint64 lo = 0, hi = count;
    while (lo < hi) {
      const qint64 mid = lo + (hi - lo) / 2;
      if (predicate(minuteAt(mid)))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  const qint64 firstInside = firstWhere([](qint64 x) { return x > 0; });
  if (firstInside >= count) return;
  const qint64 from = std::max<qint64>(firstInside - 1, 0);
  if (minuteAt(from) >= span) return;
  const qint64 to = std::min(firstWhere([span](qint64 x) { return x >= span; }), count - 1);
  if (to <= from) return;

  const PlotMapping& m = picture.mapping;
  const double xScale = m.XScale();
  const double yScale = m.YScale();
  std::vector<QPoint>& curve = picture.curve;
  curve.reserve(detail == CurveDetail::EverySegment
                    ? static_cast<std::size_t>(to - from + 1)
                    : static_cast<std::size_t>(std::min<qint64>(to - from + 1, 4LL * m.width + 8)));

  const auto pointAt = [&](qint64 j) {
    const RecordSample& r = rows[static_cast<std::size_t>(last - j)];
    const qint64 minute = FloorDiv60(r.moment.toSecsSinceEpoch()) - startMinute;
    return QPoint(PixelOf(static_cast<double>(minute) * xScale),
                  PixelOf((m.top - static_cast<double>(r.value)) * yScale));
  };
  if (detail == CurveDetail::EverySegment) {
    for (qint64 j = from; j <= to; ++j)
      if (std::isfinite(rows[static_cast<std::size_t>(last - j)].value))
        curve.push_back(pointAt(j));
    return;
  }

  // Within one pixel column every segment is vertical, so together they cover the column from
  // its lowest to its highest point: the first, the extremes and the last point draw the same
  // pixels, and the segments between columns are kept as they are.
  const auto append = [&curve](const QPoint& p) {
    if (curve.empty() || curve.back() != p) curve.push_back(p);
  };
  bool open = false;
  QPoint columnFirst, columnLow, columnHigh, columnLast;
  const auto closeColumn = [&]() {
    append(columnFirst);
    append(columnLow);
    append(columnHigh);
    append(columnLast);
  };
  for (qint64 j = from; j <= to; ++j) {
    if (!std::isfinite(rows[static_cast<std::size_t>(last - j)].value)) continue;
    const QPoint p = pointAt(j);
    if (open && p.x() == columnFirst.x()) {
      if (p.y() > columnLow.y()) columnLow = p;
      if (p.y() < columnHigh.y()) columnHigh = p;
      columnLast = p;
      continue;
    }
    if (open) closeColumn();
    columnFirst = columnLow = columnHigh = columnLast = p;
    open = true;
  }
  if (open) closeColumn();
}

}  // namespace

TickSteps ComputeTickSteps(double range) {
  if (!(range > 10.0)) return TickSteps{0.1, 1.0};
  // The smallest even k with range <= 10 k.
  const double k = 2.0 * std::ceil(range / 20.0);
  return TickSteps{k / 10.0, k};
}

qint32 ComputeTimeStep(qint32 span) {
  const float q = static_cast<float>(span) / 20.0f;
  if (q < 1.0f) return 1;
  return static_cast<qint32>(RoundHalfEven(static_cast<double>(q)));
}

Rgb MarkerColour(int number) {
  const int index = ((number - 1) % 7 + 7) % 7;
  return kMarkerColours[static_cast<std::size_t>(index)];
}

QString GeneralNumberText(double value) {
  if (value == 0.0) return QStringLiteral("0");
  QString text = QString::number(value, 'g', 7);
  text.replace(u'.', QLocale().decimalPoint());
  return text;
}

double PlotMapping::XScale() const {
  return width > 1 && span > 0 ? static_cast<double>(width - 1) / span : 1.0;
}

double PlotMapping::YScale() const {
  const double range = top - bottom;
  return height > 1 && range > 0.0 ? static_cast<double>(height - 1) / range : 1.0;
}

std::optional<double> LimitValue(QStringView text) {
  QString plain = text.trimmed().toString();
  plain.replace(u',', u'.');
  bool ok = false;
  const double value = plain.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

GraphPicture RenderGraph(const GraphView& view, const std::vector<RecordSample>& rows,
                         QStringView minText, QStringView maxText,
                         const std::vector<RecordSample>& markerList, const GraphSurfaces& surfaces,
                         CurveDetail detail) {
  GraphPicture picture;
  const double top = view.viewTop;
  const double bottom = view.viewBottom;
  const double range = top - bottom;
  const qint32 span = std::max<qint32>(view.viewSpan, 1);
  const Moment start = view.viewStart;
  const Moment end = start.addSecs(static_cast<qint64>(view.viewSpan) * 60);
  PlotMapping& m = picture.mapping;
  m.span = span;
  m.top = top;
  m.bottom = bottom;
  m.width = std::max(surfaces.plot.width(), 1);
  m.height = std::max(surfaces.plot.height(), 1);
  const double ratio = surfaces.pixelRatio > 0.0 ? surfaces.pixelRatio : 1.0;
  // Half a margin, a little over half a layout pixel, between a label and its tick.
  const double halfHMargin = view.hMargin / 2.0 / kTwipsPerPixel * ratio;
  const double halfVMargin = view.vMargin / 2.0 / kTwipsPerPixel * ratio;
  const int cellHeight = static_cast<int>(std::lround(kLabelCellHeight * ratio));
  const double timeLabelInset = kTimeLabelInset * ratio;

  const TickSteps steps = ComputeTickSteps(range);
  const qint32 timeStep = ComputeTimeStep(span);
  const auto px = [&m](double x) { return m.ToPixelX(x); };
  const auto py = [&m](double y) { return m.ToPixelY(y); };

  int ticks = 0;
  for (double y = bottom; y <= top && ticks < kMaxTicks; y += steps.minor, ++ticks)
    picture.plot.lines.push_back(
        {QLineF(px(0), py(y), px(span / 340.0), py(y)), kGraphForeground, LineStyle::Solid});
  ticks = 0;
  for (double y = bottom; y <= top && ticks < kMaxTicks; y += steps.major, ++ticks)
    picture.plot.lines.push_back(
        {QLineF(px(0), py(y), px(span / 150.0), py(y)), kGraphForeground, LineStyle::Solid});

  if (!maxText.isEmpty()) {
    if (const auto v = LimitValue(maxText))
      picture.plot.lines.push_back(
          {QLineF(px(0), py(*v), px(span), py(*v)), kMaxLimitColour, LineStyle::Dash});
    picture.maxLimitLabel = maxText.toString();
  }
  if (!minText.isEmpty()) {
    if (const auto v = LimitValue(minText))
      picture.plot.lines.push_back(
          {QLineF(px(0), py(*v), px(span), py(*v)), kMinLimitColour, LineStyle::Dot});
    picture.minLimitLabel = minText.toString();
  }

  ticks = 0;
  for (double y = bottom; y <= top && ticks < kMaxTicks; y += steps.major, ++ticks) {
    GraphText label;
    label.text = GeneralNumberText(y);
    label.position = QPointF(surfaces.unit.width(), py(y) - halfVMargin);
    label.anchor = TextAnchor::TopRight;
    label.family = kLabelFont.toString();
    label.cellHeight = cellHeight;
    label.weight = kLabelWeight;
    label.colour = kLabelColour;
    picture.unit.texts.push_back(std::move(label));
  }

  for (qint32 t = 0; t <= span; t += timeStep) {
    GraphText label;
    label.text = ListMomentText(start.addSecs(static_cast<qint64>(t) * 60));
    label.position = QPointF(px(t) - halfHMargin, surfaces.time.height() - timeLabelInset);
    label.anchor = TextAnchor::TopLeft;
    label.angle = 90.0;
    label.family = kLabelFont.toString();
    label.cellHeight = cellHeight;
    label.weight = kLabelWeight;
    label.colour = kLabelColour;
    picture.time.texts.push_back(std::move(label));
    picture.plot.lines.push_back({QLineF(px(t), py(bottom + range / 64.0), px(t), py(bottom)),
                                  kGraphForeground, LineStyle::Solid});
  }

  picture.plot.rectangles.emplace_back(QPointF(px(0), py(top)), QPointF(px(span), py(bottom)));

  picture.curveColour = kCurveColour;
  AddCurve(picture, view, rows, detail);

  for (std::size_t k = 1; k < markerList.size(); ++k) {
    const Moment& moment = markerList[k].moment;
    const qint64 d1 = MinutesBetween(start, moment);
    const qint64 d2 = MinutesBetween(moment, end);
    if (d1 < 0 || d2 < 0) continue;
    picture.markers.push_back(
        {static_cast<int>(k), MarkerColour(static_cast<int>(k)), px(static_cast<double>(d1))});
  }

  if (view.lastIndex >= 0 && static_cast<std::size_t>(view.lastIndex) < rows.size())
    picture.unitText = UnitText(rows[static_cast<std::size_t>(view.lastIndex)].sampleType);
  return picture;
}
