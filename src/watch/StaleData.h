#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "status/StatusView.h"
#include "watch/NetworkLook.h"

// Data that stopped changing. The server rewrites a connected system's clock at every poll; when
// it stays the same for longer than the set time, the server (or its link to the system) has
// stopped, and what the windows show is old.

// The settings section and key of the time, in minutes, and its default.
inline constexpr QStringView kWatchSection = u"Watch";
inline constexpr QStringView kStaleMinutesKey = u"StaleMinutes";
inline constexpr int kDefaultStaleMinutes = 5;

// Milliseconds from any fixed start; tests pass a clock of their own.
using WatchClock = std::function<qint64()>;
WatchClock SteadyWatchClock();

// Not to be taken for the green of "connected" nor for the red of "not connected".
inline constexpr Rgb kStaleColour{224, 112, 0};

class StaleData {
 public:
  StaleData(WatchClock clock, int staleMinutes);

  void SetStaleMinutes(int minutes) { staleMinutes_ = minutes; }
  // Takes in the look of this tick: a system whose pulse moved (or that is new, not connected or
  // without a clock) is fresh from now.
  void Observe(const NetworkLook& look);

  // Whole minutes since the data of `serial` last moved, when that is longer than the set time;
  // empty while it is fresh or unknown.
  std::optional<int> StaleMinutes(const QString& serial) const;
  std::vector<QString> StaleSerials() const;

 private:
  struct Seen {
    size_t pulse = 0;
    qint64 since = 0;
    bool watched = false;  // connected, with a clock
  };
  WatchClock clock_;
  int staleMinutes_;
  QHash<QString, Seen> seen_;
};

// "ΤΕΛΕΥΤΑΙΑ ΕΝΗΜΕΡΩΣΗ ΠΡΙΝ 7 ΛΕΠΤΑ" in the stale colour.
TextAndColour StaleText(int minutes);
