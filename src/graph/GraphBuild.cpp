/*
 * Decides whether a range of selected records can be plotted and works out the figures a plot
 * starts from. CheckGraphSelection turns two grid rows into record indexes, refuses at the first
 * fault it meets, and otherwise fills a GraphPlan whose scale comes from ComputeValueScale.
 * StartGraphView copies such a plan into the view. The records run from newest to oldest, so the
 * lower index is the later moment.
 */
#include "graph/GraphBuild.h"

#include <algorithm>
#include <cmath>

#include "app/AppTexts.h"
#include "data/Units.h"
#include "graph/GraphTexts.h"

namespace {

// trunc(v) div 10, with the division truncating towards zero; in double so that no reading
// overflows an integer.
double Decades(double v) {
  return std::trunc(std::trunc(v) / 10.0);
}

// Goes to the next multiple of 10 even from a multiple: 23.7 gives 30 and 20 gives 30, so the
// highest value stays below the top edge.
double Up(double v) {
  return (Decades(v) + 1.0) * 10.0;
}

// The mirror of Up for negative values: -5 gives -10 and -20 gives -30.
double Down(double v) {
  return (Decades(v) - 1.0) * 10.0;
}

}  // namespace

ValueScale ComputeValueScale(const std::vector<RecordSample>& rows, qint32 first, qint32 last) {
  bool positive = false;
  bool negative = false;
  double max = 0.0;
  double min = 0.0;
  bool any = false;
  for (qint32 i = first; i <= last; ++i) {
    const double v = rows[static_cast<std::size_t>(i)].value;
    // Skipped before `any` is set, so the first finite value starts both extremes.
    if (!std::isfinite(v)) continue;
    max = any ? std::max(max, v) : v;
    min = any ? std::min(min, v) : v;
    any = true;
    positive = positive || v > 0.0;
    negative = negative || v < 0.0;
  }
  ValueScale scale;
  if (positive && negative) {
    scale.top = static_cast<float>(Up(max));
    scale.bottom = static_cast<float>(Down(min));
  } else if (positive) {
    scale.top = static_cast<float>(Up(max));
    scale.bottom = 0.0f;
  } else {
    // With zeros only, or no finite value at all, min is 0 and Down gives -10, so the scale still
    // has a height.
    scale.top = 0.0f;
    scale.bottom = static_cast<float>(Down(min));
  }
  return scale;
}

GraphCheck CheckGraphSelection(const std::vector<RecordSample>& rows, int anchorRow, int otherRow) {
  const auto count = static_cast<qint64>(rows.size());
  const qint64 firstRow = std::min(anchorRow, otherRow);
  const qint64 lastRow = std::max(anchorRow, otherRow);
  // No records or a selection outside them (the grid's header, an emptied list): nothing to plot.
  if (firstRow < 1 || lastRow > count)
    return GraphRefusal{GraphTexts::kTooFewText.toString(), std::nullopt};

  const auto first = static_cast<qint32>(firstRow - 1);
  const auto last = static_cast<qint32>(lastRow - 1);
  const auto at = [&rows](qint32 i) -> const RecordSample& {
    return rows[static_cast<std::size_t>(i)];
  };
  const std::uint8_t type = at(last).sampleType;
  // Index i is grid row i + 1, which is the row a refusal names.
  for (qint32 i = last - 1; i >= first; --i) {
    if (at(i).sampleType != type)
      return GraphRefusal{GraphTexts::kMixedTypesText.toString(), i + 1};
    if (MinutesBetween(at(i + 1).moment, at(i).moment) < 0)
      return GraphRefusal{GraphTexts::kReverseTimeText.toString(), i + 1};
  }
  if (type == DigitalSensorType) return GraphRefusal{GraphTexts::kDigitalText.toString(), {}};

  GraphPlan plan;
  plan.first = first;
  plan.last = last;
  plan.start = at(last).moment;
  plan.end = at(first).moment;
  const qint64 span = MinutesBetween(plan.start, plan.end);
  // The loop has ruled out a negative span, so zero is the one case left that would give a plot
  // without width.
  if (span == 0) return GraphRefusal{GraphTexts::kTooFewText.toString(), std::nullopt};
  plan.span = static_cast<qint32>(span);
  plan.scale = ComputeValueScale(rows, first, last);
  return plan;
}

void StartGraphView(GraphView& view, const GraphPlan& plan) {
  view.viewStart = view.fullStart = plan.start;
  view.fullEnd = plan.end;
  view.viewSpan = plan.span;
  view.fullTop = view.viewTop = plan.scale.top;
  view.fullBottom = view.viewBottom = plan.scale.bottom;
  view.firstIndex = plan.first;
  view.lastIndex = plan.last;
  view.hMargin = view.vMargin = 18.0;
  view.hScrollFactor = 1.0;
  view.vScrollFactor = 1.0;
  view.scrollSync = false;
  view.lastHValue = 0;
}

QString GraphCaption(QStringView systemText, QStringView pointText) {
  QString caption = AppTitle();
  caption += GraphTexts::kCaptionSystem;
  caption += systemText;
  caption += GraphTexts::kCaptionPoint;
  caption += pointText;
  caption += GraphTexts::kCaptionEnd;
  return caption;
}
