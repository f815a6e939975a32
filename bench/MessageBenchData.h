#pragma once

#include "data/Database.h"

// The message benchmarks' archive: systems "ARCH-1" … of points and power inputs, and their
// handled messages.
namespace messagebench {

inline constexpr int kSystems = 9;
inline constexpr int kPoints = 20;
inline constexpr int kPowerInputs = 4;

// The systems and `messages` handled messages over them, in statements of many rows each.
void Fill(const Database& db, int messages);

}  // namespace messagebench
