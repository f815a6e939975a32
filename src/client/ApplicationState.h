#pragma once

#include "app/SystemList.h"
#include "graph/GraphState.h"
#include "records/RecordsState.h"
#include "watch/NetworkWatch.h"

// What the windows share for the whole run: the serials behind the selector filled last, the
// records shown last with their point's limits, for the graph, and the graph's own state; the
// watch over the whole network. Owned by the program and handed to the windows (and the command
// line) that use it.
struct ApplicationState {
  SystemSerials serials;
  RecordsState records;
  GraphState graph;
  NetworkWatch watch;
};
