#pragma once
// Linear slides, rises, fades, zooms and step chains on the display list's animation clock. Each
// ends with the end handling: type 1 disposes the object, then it becomes touchable again, the
// tween leaves the clock and the callback runs.

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/display/DisplayObject.h"

namespace dorvane {

class AwardMoveTo {
 public:
  AwardMoveTo() = delete;
  using Fun = std::function<void()>;
  using TweenPtr = std::shared_ptr<engine::Tween>;
  using ObjectPtr = engine::DisplayObjectPtr;

  static void startLeft(const ObjectPtr& object, float x, int type = 0, Fun func = nullptr);
  static void startUp(double duration, const ObjectPtr& object, float y, Fun func = nullptr, int type = 0,
                      TweenPtr tween = nullptr);
  static void startAlpha(double duration, const ObjectPtr& object, float alpha, Fun func = nullptr, int type = 0,
                         TweenPtr tween = nullptr);
  static void startShrink(const ObjectPtr& object, float y, float scale = 1, Fun func = nullptr, int type = 0);
  static void startMove(double duration, const ObjectPtr& object, float x, float y, Fun func = nullptr, int type = 0,
                        TweenPtr tween = nullptr, double delay = 0);
  // Zooms about the centre of the design stage, one step per scale, each from scale 1 at (0, 0).
  static void scaleTo(double duration, const ObjectPtr& object, std::vector<float> scales, Fun func = nullptr,
                      TweenPtr tween = nullptr);
  // Steps to x 0 and each y in turn.
  static void moveTo(double duration, const ObjectPtr& object, std::vector<float> ys, Fun func = nullptr,
                     TweenPtr tween = nullptr, int type = 0);

 private:
  static void run(const ObjectPtr& object, TweenPtr tween, double duration, engine::TweenValues values, double delay,
                  std::function<void()> done);
  static std::function<void()> endHandling(const ObjectPtr& object, int type, Fun func);
};

}  // namespace dorvane
