#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <variant>
#include <vector>

#include "data/Moment.h"
#include "graph/GraphState.h"
#include "records/RecordsState.h"

// The value scale of a graph: it always contains 0 and ends on multiples of 10.
struct ValueScale {
  float bottom = 0.0f;
  float top = 0.0f;
  friend bool operator==(const ValueScale&, const ValueScale&) = default;
};

// The scale over the values of rows[first..last] (indexes into the records, first <= last).
// Values that are not finite numbers take no part.
ValueScale ComputeValueScale(const std::vector<RecordSample>& rows, qint32 first, qint32 last);

// Why a selection cannot be plotted: the message to show and, for a fault found inside the
// selection, the grid row (counted from 1 below the header) to scroll to and select alone.
struct GraphRefusal {
  QString text;
  std::optional<int> row;
};

// A selection that can be plotted: its indexes, its extent in time and its value scale.
struct GraphPlan {
  qint32 first = 0;  // the newest selected record
  qint32 last = 0;   // the oldest selected record
  Moment start;      // the oldest record's moment
  Moment end;        // the newest record's moment
  qint32 span = 0;   // minutes from start to end, at least 1
  ValueScale scale;
};

using GraphCheck = std::variant<GraphRefusal, GraphPlan>;

// The checks of a selection between two grid rows (counted from 1, in either order), in their
// order: the types and the time order from the oldest selected row upwards, then the digital type,
// then a span of at least one clock minute. A row outside the records refuses as a selection of
// too few records.
GraphCheck CheckGraphSelection(const std::vector<RecordSample>& rows, int anchorRow, int otherRow);

// The graph's state for a new graph of `plan`: the full extent and the visible window both the
// whole selection. The zoom flags are kept, as they hold for the whole run.
void StartGraphView(GraphView& view, const GraphPlan& plan);

// The graph window's caption for the chosen system and point entry texts.
QString GraphCaption(QStringView systemText, QStringView pointText);
