#include "print/RowHeights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/Moment.h"

namespace {

// A column without a positive, finite width has nothing to wrap a label to.
bool HasWidth(double columnWidth) {
  return std::isfinite(columnWidth) && columnWidth > 0;
}

}  // namespace

int LabelLineCount(double textWidth, double columnWidth) {
  if (!HasWidth(columnWidth) || !std::isfinite(textWidth) || textWidth < columnWidth) return 1;
  // Integer division as the grid has always done it: both sides whole numbers first. A column
  // narrower than half a unit still divides by one.
  const qint64 column = std::max<qint64>(1, RoundHalfEven(columnWidth));
  qint64 lines = RoundHalfEven(textWidth) / column;
  if (textWidth / columnWidth >= static_cast<double>(lines)) ++lines;
  return static_cast<int>(std::min<qint64>(lines, std::numeric_limits<int>::max()));
}

std::optional<int> LabelRowHeight(const PageMeasure& measure, const QString& label,
                                  double columnWidth) {
  const double width = measure.TextWidth(label);
  if (!HasWidth(columnWidth) || !std::isfinite(width) || width < columnWidth) return std::nullopt;
  const double height = LabelLineCount(width, columnWidth) * measure.TextHeight(label);
  if (!std::isfinite(height)) return std::nullopt;
  const qint64 rounded = RoundHalfEven(height);
  return static_cast<int>(std::clamp<qint64>(rounded, 0, std::numeric_limits<int>::max()));
}
