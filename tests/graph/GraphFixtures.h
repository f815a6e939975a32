#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "data/Moment.h"
#include "records/RecordsState.h"

// Records as the records window publishes them, newest first: one every `stepMinutes` from
// `oldest`, the value of the i-th oldest given by `value`.
inline std::vector<RecordSample> MinuteRecords(const Moment& oldest, int count,
                                               const std::function<float(int)>& value,
                                               std::uint8_t type = 0, int stepMinutes = 1) {
  std::vector<RecordSample> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    RecordSample& r = rows[static_cast<std::size_t>(count - 1 - i)];
    r.value = value(i);
    r.moment = oldest.addSecs(static_cast<qint64>(i) * stepMinutes * 60);
    r.sampleType = type;
  }
  return rows;
}

// A temperature-like daily wave with a little noise that changes every minute: many values per
// pixel column over a month or a year.
inline float WavyValue(int i) {
  const double day = std::sin(i * 2.0 * M_PI / 1440.0) * 6.0;
  const double season = std::sin(i * 2.0 * M_PI / 525600.0) * 10.0;
  const double noise = ((qint64(i) * 7919) % 101) / 25.0 - 2.0;
  return static_cast<float>(18.0 + day + season + noise);
}

inline RecordsState RecordsOf(std::vector<RecordSample> rows, QString maxText = QString(),
                              QString minText = QString()) {
  RecordsState records;
  records.recordRows = std::move(rows);
  records.maxLimitText = std::move(maxText);
  records.minLimitText = std::move(minText);
  return records;
}
