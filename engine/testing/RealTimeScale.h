#pragma once
// DORVANE_REALTIME_SCALE stretches every real-time cap of the tests: a sanitizer build runs each
// frame several times slower, and a cap is a backstop against a hang, never part of what a test
// checks.

#include <cstdlib>

namespace engine {

inline double realTimeScale() {
  static const double scale = [] {
    const char* v = std::getenv("DORVANE_REALTIME_SCALE");
    const double s = v ? std::atof(v) : 1.0;
    return s >= 1.0 ? s : 1.0;
  }();
  return scale;
}

}  // namespace engine
