#pragma once

#include <QString>
#include <vector>

#include "common/ValueModel.h"
#include "data/Database.h"

// The live state of the network as a tick reads it, a few whole tables at a time.
struct LivePoint {
  qint16 number = 0;
  qint16 type = 0;
  bool used = false;
  Limits limits;
  bool logsRecords = false;  // the server copies its records (its counters are not 0)
  bool hasCondition = false;
  double value = 0;
  bool out = false;
  bool alarm = false;
  bool notPowered = false;
};

struct LivePower {
  qint16 number = 0;
  bool used = false;
  bool hasCondition = false;
  bool interrupted = false;
};

struct LiveSystem {
  QString serial;
  bool used = false;
  qint32 online = 0;
  bool logsEvents = false;  // the server copies its event log (its counters are not 0)
  std::vector<LivePoint> points;
  std::vector<LivePower> powers;
};

std::vector<LiveSystem> ReadNetworkSnapshot(const Database& db);

// How many further power inputs a power word of the system reports.
int ReportedFurtherInputs(const LiveSystem& system);
