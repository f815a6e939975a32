#pragma once

#include <vector>

#include "common/DemoRandom.h"
#include "common/EventForms.h"
#include "demo-db/DemoNetwork.h"

struct HistoryEvent {
  Moment at;
  EventForm form;
  bool read = false;
};

// The event log of one system from `from` to `to`: its points leaving and re-entering their
// limits with the deliveries that followed, its power failing and returning, sensor and system
// faults, bypasses, and the events behind its open faults and dated messages. Events older than a
// month are mostly read, newer ones mostly not. In time order.
std::vector<HistoryEvent> EventHistory(const DemoSystem& system, const Moment& from,
                                       const Moment& to, const Moment& now, DemoRandom& random);

// The moment of a message: its recorded date, or its age.
Moment MessageMoment(const Moment& now, std::optional<int> minutesAgo, qint32 ageSeconds);
