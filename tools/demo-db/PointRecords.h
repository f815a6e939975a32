#pragma once

#include <functional>
#include <optional>

#include "common/DemoRandom.h"
#include "data/Database.h"
#include "demo-db/DemoNetwork.h"

// Which records a point gets: `count` records `minutes` apart, the last at `last`.
struct RecordPlan {
  qint64 count = 0;
  int minutes = 10;
  Moment last;
};

// Records end at `end`, on a boundary of their interval; `recordsDays` caps how far back they go.
RecordPlan PlanRecords(const DemoPoint& point, const Moment& end, int recordsDays);

// Writes the planned records of a point, numbered from 1, and tells `written` how many rows went
// out after every few thousand. The last value recorded, absent without records.
std::optional<double> WritePointRecords(const Database& db, const QString& serial,
                                        const DemoPoint& point, const RecordPlan& plan,
                                        DemoRandom& random,
                                        const std::function<void(qint64)>& written);
