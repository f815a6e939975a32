#pragma once

#include <QtGlobal>
#include <optional>

#include "common/DemoRandom.h"

// How the readings of a measurement type behave: a typical value, the usual swing around it and
// the range the quantity can physically take.
struct TypeProfile {
  double home;
  double swing;
  double lowest;
  double highest;
};

const TypeProfile& ProfileOf(qint16 type);

// The limits of a point that are in force.
struct Limits {
  std::optional<double> min;
  std::optional<double> max;
};

bool IsOutOfLimits(const Limits& limits, double value);
// For a point already out of limits: whether it still is, that is not yet back inside them by
// `margin`. Without it, a reading hovering at a limit would leave and re-enter it at every step.
bool StaysOutOfLimits(const Limits& limits, double value, double margin);

// Readings are kept to a tenth, as the controllers send them.
double RoundReading(double value);

// A point's readings over time: a walk that keeps being drawn back to its home value, so that it
// wanders within its limits and now and then beyond them. A digital input stays open for long
// stretches and closes for short ones.
class ReadingWalk {
 public:
  // `settleSeconds`: how long the walk takes to forget where it was.
  ReadingWalk(qint16 type, const Limits& limits, double settleSeconds);

  double Home() const { return home_; }
  double Swing() const { return swing_; }
  // The value `seconds` after `value`.
  double Step(double value, double seconds, DemoRandom& random) const;

 private:
  qint16 type_;
  double home_;
  double swing_;
  double settleSeconds_;
  TypeProfile profile_;
};
