#include "common/ValueModel.h"

#include <array>
#include <cmath>

#include "data/Units.h"

namespace {

// By type code 0 to 20, in the units of the type.
constexpr std::array<TypeProfile, 21> kProfiles = {{
    {20.0, 3.0, -60.0, 150.0},      // 0 °C
    {50.0, 10.0, 0.0, 100.0},       // 1 %RH
    {0.0, 1.0, 0.0, 1.0},           // 2 digital input
    {4.0, 0.5, 0.0, 400.0},         // 3 bar
    {1013.0, 8.0, 0.0, 2000.0},     // 4 mbar
    {60.0, 5.0, 0.0, 1000.0},       // 5 Psi
    {760.0, 6.0, 0.0, 1500.0},      // 6 torr
    {50.0, 10.0, -1000.0, 1000.0},  // 7 Pa (a pressure difference)
    {68.0, 5.0, -76.0, 302.0},      // 8 °F
    {293.0, 3.0, 0.0, 600.0},       // 9 K
    {0.2, 0.1, 0.0, 100.0},         // 10 %CO
    {0.8, 0.3, 0.0, 100.0},         // 11 %CO2
    {20.9, 0.3, 0.0, 100.0},        // 12 %O2
    {78.0, 0.5, 0.0, 100.0},        // 13 %N2
    {50.0, 15.0, 0.0, 100.0},       // 14 %
    {400.0, 150.0, 0.0, 100000.0},  // 15 lux
    {7.0, 0.3, 0.0, 14.0},          // 16 pH
    {400.0, 80.0, 0.0, 100000.0},   // 17 ppm
    {50.0, 5.0, -1000.0, 1000.0},   // 18 kJ/mol
    {1450.0, 30.0, 0.0, 10000.0},   // 19 r/m
    {25.0, 1.0, 0.0, 200.0},        // 20 r/s
}};

// A digital input stays open this long on average, and closed this long.
constexpr double kOpenSeconds = 6 * 3600.0;
constexpr double kClosedSeconds = 20 * 60.0;

}  // namespace

const TypeProfile& ProfileOf(qint16 type) {
  if (type < 0 || type >= static_cast<qint16>(kProfiles.size())) return kProfiles[0];
  return kProfiles[static_cast<size_t>(type)];
}

bool IsOutOfLimits(const Limits& limits, double value) {
  return (limits.min && value < *limits.min) || (limits.max && value > *limits.max);
}

bool StaysOutOfLimits(const Limits& limits, double value, double margin) {
  return (limits.min && value < *limits.min + margin) ||
         (limits.max && value > *limits.max - margin);
}

double RoundReading(double value) {
  return std::round(value * 10.0) / 10.0;
}

ReadingWalk::ReadingWalk(qint16 type, const Limits& limits, double settleSeconds)
    : type_(type), settleSeconds_(settleSeconds), profile_(ProfileOf(type)) {
  // The limits say where the point is meant to be: between them, or one usual swing inside the
  // one that is set.
  if (limits.min && limits.max && *limits.max > *limits.min) {
    home_ = (*limits.min + *limits.max) / 2;
    swing_ = (*limits.max - *limits.min) / 2 * 0.4;
  } else if (limits.max) {
    home_ = *limits.max - 2.5 * profile_.swing;
    swing_ = profile_.swing;
  } else if (limits.min) {
    home_ = *limits.min + 2.5 * profile_.swing;
    swing_ = profile_.swing;
  } else {
    home_ = profile_.home;
    swing_ = profile_.swing;
  }
}

double ReadingWalk::Step(double value, double seconds, DemoRandom& random) const {
  if (type_ == DigitalSensorType) {
    const double stay = value > 0 ? kClosedSeconds : kOpenSeconds;
    const bool flips = random.Chance(1.0 - std::exp(-seconds / stay));
    return (value > 0) != flips ? 1.0 : 0.0;
  }
  // The discrete form of a mean-reverting walk whose spread settles at the swing.
  const double keep = std::exp(-seconds / settleSeconds_);
  const double spread = swing_ * std::sqrt(1.0 - keep * keep);
  const double next = home_ + (value - home_) * keep + spread * random.Gauss();
  return RoundReading(qBound(profile_.lowest, next, profile_.highest));
}
