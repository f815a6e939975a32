#pragma once

#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "data/Colours.h"
#include "graph/GraphState.h"
#include "records/RecordsState.h"

// The steps of the value axis: a short tick every `minor`, a long tick and a label every `major`.
struct TickSteps {
  double minor = 0.1;
  double major = 1.0;
};

// Up to a range of 10 ticks every 0.1 and labels every 1; above it labels every k, the smallest
// even number with range <= 10 k, and ticks every k / 10. The same rule goes on past a range of
// 40000, so any finite range gets about a hundred ticks.
TickSteps ComputeTickSteps(double range);

// Minutes between time labels for a window of `span` minutes: span / 20, at least 1, a half going
// to the even neighbour.
qint32 ComputeTimeStep(qint32 span);

// The colour of marker number k (counting from 1): seven colours, repeating.
Rgb MarkerColour(int number);

// The text of a value in the shortest general form, up to seven significant digits, with the
// workstation's decimal separator: the value labels and the read-out.
QString GeneralNumberText(double value);

// How plot coordinates (minutes from the window's start, value) map to the device pixels of the
// plot surface: the window's last minute falls on the last pixel column and its bottom on the last
// pixel row.
struct PlotMapping {
  qint32 span = 1;
  double top = 0.0;
  double bottom = 0.0;
  int width = 1;   // device pixels
  int height = 1;  // device pixels

  double XScale() const;  // pixels per minute
  double YScale() const;  // pixels per unit of value
  double ToPixelX(double minutes) const { return minutes * XScale(); }
  double ToPixelY(double value) const { return (top - value) * YScale(); }
  double ToPlotX(double pixelX) const { return pixelX / XScale(); }
  double ToPlotY(double pixelY) const { return top - pixelY / YScale(); }
};

// The sizes of the three drawing surfaces in device pixels, and how many device pixels make one
// pixel of the window's layout. The value axis lies left of the plot with its top at the plot's
// top, the time axis below it with its left edge at the plot's left edge; both may be larger than
// the plot so that the labels at its ends are not cut.
struct GraphSurfaces {
  QSize plot{800, 450};
  QSize unit{60, 470};
  QSize time{830, 140};
  double pixelRatio = 1.0;
};

enum class LineStyle { Solid, Dash, Dot };

struct GraphLine {
  QLineF line;  // device pixels of its surface
  Rgb colour;
  LineStyle style = LineStyle::Solid;
};

// Where a text's position is: its upper-left corner, or its upper-right corner (right-aligned),
// both before rotation.
enum class TextAnchor { TopLeft, TopRight };

struct GraphText {
  QString text;
  QPointF position;  // device pixels of its surface
  TextAnchor anchor = TextAnchor::TopLeft;
  double angle = 0.0;  // degrees, counter-clockwise: 90 reads upwards
  QString family;
  int cellHeight = 18;  // device pixels, ascent and descent together
  int weight = 400;
  Rgb colour;
};

// Everything drawn on one surface, painted in this order: lines, rectangles, texts.
struct SurfaceDrawing {
  std::vector<GraphLine> lines;
  std::vector<QRectF> rectangles;  // outlines in the surface's foreground colour
  std::vector<GraphText> texts;
};

// One marker shown in the window: its number, its colour and its column.
struct MarkerPlacement {
  int number = 0;
  Rgb colour;
  double x = 0.0;  // device pixels of the plot surface
};

// Whether the curve is drawn reduced to what each pixel column shows, or with every segment (the
// reference the reduction is checked against).
enum class CurveDetail { PerColumn, EverySegment };

// The whole picture of one render: the three surfaces, the curve painted last on the plot, the
// markers laid over it and the texts of the window's labels.
struct GraphPicture {
  PlotMapping mapping;
  SurfaceDrawing plot;
  SurfaceDrawing unit;
  SurfaceDrawing time;
  std::vector<QPoint> curve;  // a polyline in device pixels of the plot surface
  Rgb curveColour;
  std::vector<MarkerPlacement> markers;
  QString unitText;
  std::optional<QString> maxLimitLabel;  // absent: the label keeps its text
  std::optional<QString> minLimitLabel;
};

inline constexpr Rgb kGraphForeground{0, 0, 0};
inline constexpr Rgb kCurveColour{0, 128, 0};
inline constexpr Rgb kMaxLimitColour{255, 0, 0};
inline constexpr Rgb kMinLimitColour{0, 0, 255};
inline constexpr Rgb kLabelColour{0, 0, 0};
// Twips per pixel of the window's layout, at which the margins of the state are set.
inline constexpr double kTwipsPerPixel = 15.0;

// The picture of the visible window of `view`: the records rows[view.firstIndex ..
// view.lastIndex] (newest first), the limit texts ("" draws no line), the marked records
// (element 0 a placeholder) and the sizes of the surfaces. Pure: the window and the report paint
// the same list.
GraphPicture RenderGraph(const GraphView& view, const std::vector<RecordSample>& rows,
                         QStringView minText, QStringView maxText,
                         const std::vector<RecordSample>& markerList, const GraphSurfaces& surfaces,
                         CurveDetail detail = CurveDetail::PerColumn);

// A limit text ("####0.0", either decimal separator) read back as a number; absent for a text that
// is not one.
std::optional<double> LimitValue(QStringView text);
