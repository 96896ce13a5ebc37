/*
 * Pops an object open from the centre of its box, or closed into it, by tweening x, y and scale
 * together over the same time. Touch is turned off for the length of the pop, and only the opening
 * pop turns it on again.
 */
#include "application/utils/effect/MaxOrMin.h"

#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

void MaxOrMin::startMax(const engine::DisplayObjectPtr& object, Fun func, float scale) {
  if (!object) return;
  const float x0 = object->x(), y0 = object->y();
  // A 200 by 100 object at (50, 80) is put at (150, 130) and travels back to (50, 80) as it grows.
  object->setPosition(x0 + object->width() / 2, y0 + object->height() / 2);
  object->setScale(0);
  object->setTouchable(false);
  engine::TweenValues values{tw::to(tw::x(object), x0), tw::to(tw::y(object), y0)};
  for (auto& v : tw::scale(object, scale)) values.push_back(v);
  std::weak_ptr<engine::DisplayObject> weak = object;
  engine::TweenEngine::getInstance()
      .to(object.get(), kSeconds, std::move(values))
      ->onComplete([weak, func = std::move(func)] {
        if (auto o = weak.lock()) o->setTouchable(true);
        if (func) func();
      });
}

void MaxOrMin::startMin(const engine::DisplayObjectPtr& object, Fun func) {
  if (!object) return;
  object->setTouchable(false);
  engine::TweenValues values{tw::to(tw::x(object), object->x() + object->width() / 2),
                             tw::to(tw::y(object), object->y() + object->height() / 2)};
  for (auto& v : tw::scale(object, 0)) values.push_back(v);
  engine::TweenEngine::getInstance().to(object.get(), kSeconds, std::move(values))->onComplete([func = std::move(func)] {
    if (func) func();
  });
}

}  // namespace dorvane
