#pragma once
// The optional settings of a timeline.

#include <functional>

#include "engine/anim/Easing.h"

namespace engine {

struct TimelineOptions {
  // Number of laps; 0 repeats forever.
  int repeatCount = 1;
  // Seconds of standing still between laps.
  double repeatDelay = 0.0;
  // Every other lap plays backwards (yoyo). Not to be confused with Timeline::reverse(), which
  // turns the playing direction.
  bool reverse = false;
  // Created paused: nothing moves until play().
  bool paused = false;
  // Curve of the tweens that to() and from() build when their options name none; null takes the
  // default of the clock that made the timeline.
  Ease ease = nullptr;
  std::function<void()> onStart{};
  std::function<void()> onUpdate{};
  std::function<void()> onRepeat{};
  // Reaching the end while playing forwards.
  std::function<void()> onComplete{};
  // Reaching the start while playing backwards.
  std::function<void()> onReverseComplete{};
};

}  // namespace engine
