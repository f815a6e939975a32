#pragma once

#include "graph/GraphState.h"
#include "records/RecordsState.h"

// What the windows share beyond the selector for the whole run: the records shown last with their
// point's limits, for the graph, and the graph's own state. Owned by the program and handed to the
// windows that use it.
struct ApplicationState {
  RecordsState records;
  GraphState graph;
};
