#pragma once

#include <QString>

#include "data/Database.h"

// The systems the status benchmarks refresh: `systems` connected systems of `points` points and
// `powerInputs` inputs each, the first of them `serial`, the others "OTHER-1", "OTHER-2", …, which
// carry `events` handled alarm messages, so the messages check finds nothing pending and scans the
// event tables.
struct StatusBenchSystems {
  QString serial = QStringLiteral("BENCH-001");
  int points = 20;
  int powerInputs = 4;
  int systems = 10;
  int events = 20000;
};

void FillStatusBenchSystems(const Database& db, const StatusBenchSystems& shape);
