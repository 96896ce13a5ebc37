#pragma once
// The pop-in and pop-out of popups, 0.25 s on the tween engine's default ease-out. Each call
// keeps its own callback, so two pops that overlap each run their own once.

#include <functional>
#include <memory>

#include "engine/display/DisplayObject.h"

namespace dorvane {

class MaxOrMin {
 public:
  MaxOrMin() = delete;
  using Fun = std::function<void()>;
  static constexpr double kSeconds = 0.25;

  // Grows the object from scale 0 at the centre of its box to `scale` at its place; touchable
  // again at the end.
  static void startMax(const engine::DisplayObjectPtr& object, Fun func = nullptr, float scale = 1);
  // Shrinks it to scale 0 at the centre of its box; it stays untouchable.
  static void startMin(const engine::DisplayObjectPtr& object, Fun func = nullptr);
};

}  // namespace dorvane
