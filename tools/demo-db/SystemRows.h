#pragma once

#include <map>

#include "common/DemoRandom.h"
#include "demo-db/DemoHistory.h"
#include "demo-db/DemoNetwork.h"

// How many rows of its logs a system was given: they set its progress counters.
struct StoredCounts {
  qint64 events = 0;
  std::map<qint16, qint64> records;  // by point number
};

// Writes what a system is and how it stands: its row, its points and power inputs with their
// current conditions, its open faults and its alarm messages. `lastValues` holds the last
// recorded value of the points that have records.
void WriteSystemRows(const Database& db, const DemoSystem& system, const StoredCounts& counts,
                     const std::map<qint16, double>& lastValues, const Moment& now,
                     DemoRandom& random);

// Writes a system's event log, numbered from 1 in time order.
void WriteEvents(const Database& db, const QString& serial,
                 const std::vector<HistoryEvent>& events);
