/*
 * Moves or scales an object with one tween shared by both entry points. Each call goes through
 * run, which takes the tween off the juggler, fills it anew and adds it again, so at most one of
 * these animations is under way.
 */
#include "application/utils/effect/MoveUtils.h"

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

std::shared_ptr<engine::Tween>& MoveUtils::tween() {
  // Starts as a blank without target or duration; run supplies both through reset.
  static std::shared_ptr<engine::Tween> shared = engine::Tween::create(nullptr, 0);
  return shared;
}

void MoveUtils::run(const engine::DisplayObjectPtr& object, double duration, engine::TweenValues values, double delay,
                    Fun func) {
  auto& t = tween();
  auto& juggler = engine::Juggler::getInstance();
  juggler.remove(t);
  t->reset(object.get(), duration);
  t->animate(std::move(values));
  t->setDelay(delay);
  std::weak_ptr<engine::DisplayObject> weak = object;
  t->onComplete([weak, func = std::move(func)] {
    if (auto o = weak.lock()) o->setTouchable(true);
    // The removal has to come before func: if func starts the next animation on this same tween, a
    // later removal would take that one off.
    engine::Juggler::getInstance().remove(tween());
    if (func) func();
  });
  juggler.add(t);
}

void MoveUtils::startMove(const engine::DisplayObjectPtr& object, double duration, float x, float y, Fun func,
                          double delay) {
  if (!object) return;
  object->setTouchable(false);
  run(object, duration, {tw::to(tw::x(object), x), tw::to(tw::y(object), y)}, delay, std::move(func));
}

void MoveUtils::scaleTo(const engine::DisplayObjectPtr& object, double duration, float scale, Fun func) {
  if (!object) return;
  run(object, duration, tw::scale(object, scale), 0, std::move(func));
}

}  // namespace dorvane
