#pragma once
// The optional settings of a tween, for the convenience calls of the juggler, the tween engine and
// timelines.

#include <functional>

#include "engine/anim/Easing.h"

namespace engine {

struct TweenOptions {
  // Null: the default curve of the clock the tween runs on (linear on a juggler, quadratic ease-out
  // on the tween engine).
  Ease ease = nullptr;
  // Seconds before the motion starts; the start values are read when it ends.
  double delay = 0.0;
  // Number of plays; 0 repeats forever.
  int repeatCount = 1;
  // Seconds of standing still between plays.
  double repeatDelay = 0.0;
  // Every other play runs backwards (yoyo).
  bool reverse = false;
  // A new tween takes over the properties it shares with running tweens of the same target.
  bool overwrite = true;
  std::function<void()> onStart{};
  std::function<void()> onUpdate{};
  std::function<void()> onRepeat{};
  std::function<void()> onComplete{};
};

}  // namespace engine
