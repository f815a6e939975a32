#pragma once

#include <QString>

#include "data/Database.h"

// The records benchmarks' network: one system with one point, whose records the benchmarks fill.
namespace recordsbench {

inline const QString kSerial = QStringLiteral("BENCH-001");
// The year of the records.
inline constexpr int kYear = 2024;

// The system and its point.
void AddNetwork(const Database& db);
// The network and `rows` one-minute records of the point from the start of the year, made by the
// server itself (PostgreSQL only).
void FillPostgres(const Database& db, int rows);

}  // namespace recordsbench
