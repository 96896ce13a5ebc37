#pragma once
// One mover for the draw screen's card reveal: a single shared tween, so a new call takes over
// from a running one (which stops where it is and never calls back).

#include <functional>
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/display/DisplayObject.h"

namespace dorvane {

class MoveUtils {
 public:
  MoveUtils() = delete;
  using Fun = std::function<void()>;

  static void startMove(const engine::DisplayObjectPtr& object, double duration, float x, float y, Fun func = nullptr,
                        double delay = 0);
  static void scaleTo(const engine::DisplayObjectPtr& object, double duration, float scale, Fun func = nullptr);

 private:
  static std::shared_ptr<engine::Tween>& tween();
  static void run(const engine::DisplayObjectPtr& object, double duration, engine::TweenValues values, double delay,
                  Fun func);
};

}  // namespace dorvane
