#pragma once

#include "data/Moment.h"

// The last boundary of a `minutes` interval at or before `at` (records are taken on them).
inline Moment FloorToMinutes(const Moment& at, int minutes) {
  const qint64 step = 60LL * minutes;
  const qint64 seconds = at.toSecsSinceEpoch();
  return Moment::fromSecsSinceEpoch(seconds - ((seconds % step) + step) % step, Qt::UTC);
}
