#pragma once

#include <map>
#include <optional>
#include <vector>

#include "common/DemoRandom.h"
#include "data/Database.h"
#include "server-sim/BypassBook.h"
#include "server-sim/ServerConfig.h"

// What one tick changed.
struct TickSummary {
  int systems = 0;  // connected systems stepped
  int points = 0;   // readings moved
  int events = 0;
  int messages = 0;
  int records = 0;
  int notified = 0;  // messages handed to their recipients
};

// The live side of the server: every tick, in one transaction, the points of each connected
// system move by a step of their type, their out-of-limits and alarm flags follow (an alarm once a
// point has been out for a while), power inputs fail and return now and then, the controller's
// clock follows the time, a record is taken per point at its interval, and the changes raise
// events and alarm messages, which are notified a while later.
class LiveTicker {
 public:
  LiveTicker(const ServerConfig& config, const BypassBook& bypasses, quint64 seed);

  TickSummary Tick(const Database& db, const Moment& now);

 private:
  struct RecordCursor {
    qint32 lastSequence = 0;
    Moment lastAt;
    int minutes = 10;
  };
  struct Notice {
    bool power = false;
    QString serial;
    qint32 number = 0;
    Moment raisedAt;
  };
  // Kept between ticks; a tick works on a copy that replaces it only once its transaction is
  // committed, so that a failed tick leaves nothing half remembered.
  struct Memory {
    std::map<PointKey, Moment> outSince;
    std::map<PointKey, RecordCursor> cursors;
    std::vector<Notice> notices;
    std::optional<Moment> lastTick;
  };
  class Step;

  const ServerConfig& config_;
  const BypassBook& bypasses_;
  DemoRandom random_;
  Memory memory_;
};
