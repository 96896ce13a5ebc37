#pragma once
// One animatable float of a target, reached through a getter and a setter, so that tweens need not
// know what they move. The display module builds these for x, y, scaleX, alpha and the like; the
// name is what the replacement rule compares ("x" of one tween against "x" of another).
// The accessors run every frame while the tween runs: if the target can go away first, capture it
// weakly.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TweenProperty {
  std::string name{};
  std::function<float()> get{};
  std::function<void(float)> set{};
};

// A property and the value a tween takes it to (or, for a "from" tween, starts it from).
struct TweenValue {
  TweenProperty property{};
  float value = 0.0f;
};

using TweenValues = std::vector<TweenValue>;

}  // namespace engine
