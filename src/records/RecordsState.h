#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "data/Moment.h"
#include "data/MonitoringPoint.h"

// One record as the graph and the markers use it. A NULL value is NaN (shown as an empty cell,
// never coloured); a type column that is NULL or does not fit a byte is 255 (no unit, analog).
struct RecordSample {
  float value = 0.0f;
  Moment moment;
  std::uint8_t sampleType = 0;
};

// What the records window publishes for the graph, kept for the whole run: the records of the
// last refill that found any (element 0 the newest, parallel to the grid's data rows), the
// current point's limit texts ("####0.0", empty when not in force or digital) and the point.
struct RecordsState {
  std::vector<RecordSample> recordRows;
  QString maxLimitText;
  QString minLimitText;
  MonitoringPoint currentPoint;
};
