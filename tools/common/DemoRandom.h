#pragma once

#include <QtGlobal>
#include <optional>
#include <random>

// The tools' source of chance. The engine's sequence is fixed by the language for a given seed,
// and every draw is made here from its raw output, so that one seed gives the same network on
// every build.
class DemoRandom {
 public:
  explicit DemoRandom(quint64 seed) : engine_(seed) {}

  double Uniform();  // in [0, 1)
  double Uniform(double low, double high);
  int Int(int low, int high);  // both included
  bool Chance(double probability);
  double Gauss();  // mean 0, deviation 1

 private:
  std::mt19937_64 engine_;
  std::optional<double> spare_;
};

// A stream of its own for one part of the work (a system, a point), so that what one part draws
// does not move the others: the network's history stays the same whatever the length of its
// records.
DemoRandom StreamOf(quint64 seed, quint64 part, quint64 piece = 0);
