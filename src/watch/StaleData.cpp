/*
 * Measures how long each system's pulse has stood still. Observe stores a starting moment per
 * serial, and StaleMinutes counts from it to the clock's present time, so ages grow between looks
 * as well.
 */
#include "watch/StaleData.h"

#include <QElapsedTimer>

#include "watch/WatchTexts.h"

// The timer starts once, when this function is called, and is kept inside the returned function.
WatchClock SteadyWatchClock() {
  return [timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }()] { return timer.elapsed(); };
}

StaleData::StaleData(WatchClock clock, int staleMinutes)
    : clock_(std::move(clock)), staleMinutes_(staleMinutes) {}

void StaleData::Observe(const NetworkLook& look) {
  const qint64 now = clock_();
  // Built afresh, so a serial absent from this look is forgotten and starts anew if it returns.
  QHash<QString, Seen> next;
  next.reserve(qsizetype(look.size()));
  for (const SystemLook& s : look) {
    // A system that is not connected has nothing to rewrite, one without a clock nothing to tell
    // by; the time of either counts from when it has again.
    Seen seen{s.pulse, now, s.Connected() && s.clock.has_value()};
    const auto before = seen_.constFind(s.serial);
    if (before != seen_.constEnd() && before->pulse == s.pulse && before->watched && seen.watched)
      seen.since = before->since;
    next.insert(s.serial, seen);
  }
  seen_ = std::move(next);
}

std::optional<int> StaleData::StaleMinutes(const QString& serial) const {
  const auto seen = seen_.constFind(serial);
  if (seen == seen_.constEnd() || !seen->watched) return std::nullopt;
  const qint64 ms = clock_() - seen->since;
  // With 5 minutes set, 300,000 ms is still fresh, while 300,001 ms is stale and reads as 5.
  if (ms <= qint64(staleMinutes_) * 60'000) return std::nullopt;
  return static_cast<int>(ms / 60'000);
}

std::vector<QString> StaleData::StaleSerials() const {
  std::vector<QString> serials;
  for (auto it = seen_.constBegin(); it != seen_.constEnd(); ++it)
    if (StaleMinutes(it.key())) serials.push_back(it.key());
  // QHash has no fixed order; sorting makes the result repeatable.
  std::sort(serials.begin(), serials.end());
  return serials;
}

TextAndColour StaleText(int minutes) {
  return {WatchTexts::kStaleText.toString().arg(minutes), kStaleColour};
}
