#pragma once
// Shared bits of the animation tests: a float field as a tween property and frame stepping.

#include <string>
#include <utility>

#include "engine/anim/IAnimatable.h"
#include "engine/anim/TweenProperty.h"
#include "engine/time/Clock.h"

namespace animtest {

inline double step() { return engine::FixedStepClock().step(); }

inline engine::TweenProperty field(float& f, std::string name) {
  return {std::move(name), [&f] { return f; }, [&f](float v) { f = v; }};
}

inline void run(engine::IAnimatable& clock, int frames) {
  for (int i = 0; i < frames; ++i) clock.advanceTime(step());
}

}  // namespace animtest
