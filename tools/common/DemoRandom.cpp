/*
 * Turns the raw 64-bit output of one engine into uniform, integer, yes/no and normal draws. The
 * methods share that engine and the kept second normal value, so the order of calls decides what a
 * seed yields.
 */
#include "common/DemoRandom.h"

#include <cmath>
#include <numbers>

double DemoRandom::Uniform() {
  // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and 1.0 never comes
  // out.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double DemoRandom::Uniform(double low, double high) {
  return low + (high - low) * Uniform();
}

int DemoRandom::Int(int low, int high) {
  // An empty or one-value range consumes no draw.
  if (high <= low) return low;
  const auto span = static_cast<quint64>(static_cast<qint64>(high) - low + 1);
  return static_cast<int>(low + static_cast<qint64>(engine_() % span));
}

bool DemoRandom::Chance(double probability) {
  return Uniform() < probability;
}

double DemoRandom::Gauss() {
  if (spare_) {
    const double value = *spare_;
    spare_.reset();
    return value;
  }
  // Box-Muller; 1 - u keeps the logarithm away from 0.
  const double radius = std::sqrt(-2.0 * std::log(1.0 - Uniform()));
  const double angle = 2.0 * std::numbers::pi * Uniform();
  spare_ = radius * std::sin(angle);
  return radius * std::cos(angle);
}

DemoRandom StreamOf(quint64 seed, quint64 part, quint64 piece) {
  // splitmix64 over the three numbers, so that neighbouring parts get unrelated seeds.
  quint64 x = seed;
  for (quint64 mix : {part, piece}) {
    x += 0x9E3779B97F4A7C15ull + mix;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
  }
  return DemoRandom(x);
}
