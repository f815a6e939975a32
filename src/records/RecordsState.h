#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "data/Moment.h"

// One record as the graph and the markers use it. A NULL value is NaN (shown as an empty cell,
// never coloured); a type column that is NULL or does not fit a byte is 255 (no unit, analog).
struct RecordSample {
  float value = 0.0f;
  Moment moment;
  std::uint8_t sampleType = 0;
};

// A point offered in the records window's point list, with what its limits and readings need.
// A NULL limit is NaN: no limit text, nothing coloured by it.
struct PointChoice {
  QString serial;
  qint16 pointNumber = 0;
  std::uint8_t pointType = 0;
  float maxLimit = 0.0f;
  float minLimit = 0.0f;
  bool maxLimitUsed = false;
  bool minLimitUsed = false;
  QString name;
};

// What the records window publishes for the graph, kept for the whole run: the records of the
// last refill that found any (element 0 the newest, parallel to the grid's data rows), the
// current point's limit texts ("####0.0", empty when not in force or digital) and the point.
struct RecordsState {
  std::vector<RecordSample> recordRows;
  QString maxLimitText;
  QString minLimitText;
  PointChoice currentPoint;
};
