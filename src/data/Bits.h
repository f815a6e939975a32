#pragma once

#include <QtGlobal>

// True when bit `bit` (0 to 7) of a status byte is 0, the normal state of a fault or status bit;
// false when it is 1. The mask of a bit outside 0 to 7 has no bit inside the byte, so nothing is
// set there and the answer is true.
constexpr bool IsBitClear(quint8 value, qint16 bit) {
  if (bit < 0 || bit > 7) return true;
  return (value & (1u << bit)) == 0;
}
