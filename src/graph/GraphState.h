#pragma once

#include <cstdint>
#include <vector>

#include "data/Moment.h"
#include "records/RecordsState.h"

// The state of the graph for the whole run: the plotted selection of the records, its full extent
// and the visible window, set by the building of a graph and moved by zoom and scrolling.
struct GraphView {
  qint32 firstIndex = 0;  // the newest selected record, an index into the records rows
  qint32 lastIndex = 0;   // the oldest selected record
  Moment fullStart;
  Moment fullEnd;
  float fullBottom = 0.0f;
  float fullTop = 0.0f;
  Moment viewStart;
  qint32 viewSpan = 0;  // whole minutes
  float viewBottom = 0.0f;
  float viewTop = 0.0f;
  double hMargin = 18.0;
  double vMargin = 18.0;
  double hScrollFactor = 1.0;
  // Scroll-bar units per unit of value of the vertical bar: below 1 when the vertical scroll range
  // would not fit a 16-bit bar position.
  double vScrollFactor = 1.0;
  bool scrollSync = false;
  qint16 lastHValue = 0;
  bool zoomedOnce = false;
  bool suppressClick = false;
};

// The graph's state and the marked records, numbered from 1: element 0 is a placeholder that is
// never read, so the list holds at most 256 elements (255 markers).
struct GraphState {
  GraphView view;
  std::vector<RecordSample> markerList{RecordSample{}};
};
