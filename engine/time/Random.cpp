#include "engine/time/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

Random& Random::getInstance() {
  static Random instance;
  return instance;
}

Random::Random() {
  std::random_device device;
  engine_.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) { engine_.seed(seed); }

double Random::next() {
  // The top 53 bits make a double in [0, 1) exactly, the same on every standard library (unlike
  // std::uniform_real_distribution).
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int Random::nextInt(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  const auto span = static_cast<std::int64_t>(hi) - lo + 1;
  const auto k = static_cast<std::int64_t>(std::floor(next() * static_cast<double>(span)));
  return static_cast<int>(lo + std::min(k, span - 1));
}

double Random::range(double lo, double hi) { return lo + (hi - lo) * next(); }

}  // namespace engine
