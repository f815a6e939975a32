#pragma once

#include <QString>

#include "data/Database.h"

// The event log benchmarks' network and its events.
namespace eventbench {

inline const QString kSerial = QStringLiteral("BENCH-1");
inline const QString kOther = QStringLiteral("BENCH-2");
// A system whose month holds just the rows to mark, all new.
inline const QString kMarking = QStringLiteral("BENCH-3");
inline constexpr int kYear = 2024;

// `events` events of one system over the whole year, every source, half of them read; the
// events of a second system that the list must leave out; and `marks` new events in March of a
// third system, to mark.
void Fill(const Database& db, int events, int marks);

}  // namespace eventbench
