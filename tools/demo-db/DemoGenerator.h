#pragma once

#include <functional>

#include "data/Database.h"

struct GeneratorOptions {
  quint64 seed = 1;
  Moment now;             // the records and events end here (minus a system's silence)
  int recordsDays = 365;  // how far back the records go
  int eventMonths = 13;   // how far back the events go
  int systems = 0;        // systems in use (NetworkOfSize); 0: the demo network as it is
};

struct GeneratorSummary {
  qint64 systems = 0;
  qint64 points = 0;
  qint64 events = 0;
  qint64 messages = 0;
  qint64 records = 0;
  double recordSeconds = 0;  // time spent writing the records
};

// Creates the server's tables in `db`, which holds none of them, and fills them with the demo
// network, all in one transaction. `progress` receives a line now and then.
GeneratorSummary GenerateDemo(const Database& db, const GeneratorOptions& options,
                              const std::function<void(const QString&)>& progress);
