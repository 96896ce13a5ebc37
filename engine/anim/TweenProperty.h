#pragma once
// One animatable float of a target, reached through a getter and a setter, so that tweens need not
// know what they move. The display module builds these for x, y, scaleX, alpha and the like; the
// name is what the replacement rule compares ("x" of one tween against "x" of another).
// The accessors run every frame while the tween runs: if the target can go away first, capture it
// weakly.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TweenProperty {
  std::string name{};
  std::function<float()> get{};
  std::function<void(float)> set{};
  // Or, with `read` and `write` given, a weakly held target reached through plain functions: a
  // property made and copied so costs no allocation (the display module's properties are made so).
  std::weak_ptr<void> target{};
  float (*read)(void*) = nullptr;
  void (*write)(void*, float) = nullptr;

  bool usable() const { return (read && write) || (get && set); }
  // The value now; 0 once a weakly held target is gone.
  float value() const {
    if (read) {
      const auto t = target.lock();
      return t ? read(t.get()) : 0.0f;
    }
    return get ? get() : 0.0f;
  }
  void assign(float v) const {
    if (write) {
      if (const auto t = target.lock()) write(t.get(), v);
      return;
    }
    if (set) set(v);
  }
};

// A property and the value a tween takes it to (or, for a "from" tween, starts it from).
struct TweenValue {
  TweenProperty property{};
  float value = 0.0f;
};

using TweenValues = std::vector<TweenValue>;

// An empty list with room for at least `room` values: the room of a list a tween has read is
// kept for the next (a battle starts a dozen tweens a round, each with its own list).
TweenValues takeTweenValues(std::size_t room);
// The list a tween has read, emptied, kept for takeTweenValues.
void giveBackTweenValues(TweenValues&& used);

}  // namespace engine
