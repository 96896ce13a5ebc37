#pragma once
// Uniform random numbers. The process-wide source serves the game (shakes, particles, flicker);
// tests seed it, or make an instance of their own, to get the same sequence every run.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static Random& getInstance();

  // Seeded from the system's entropy source.
  Random();
  explicit Random(std::uint64_t seed);

  void seed(std::uint64_t seed);
  // Uniform in [0, 1).
  double next();
  // Uniform whole number in [lo, hi], both included (the bounds may come in either order).
  int nextInt(int lo, int hi);
  // Uniform in [lo, hi).
  double range(double lo, double hi);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
