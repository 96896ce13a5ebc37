/*
 * Moves, fades and scales display objects with tweens on the shared Juggler. The start methods
 * each make a single step: they choose the targets and hand them to run, with endHandling
 * supplying what happens at the end. scaleTo and moveTo work through a list, each completion
 * calling the same method with the remaining values and the same tween. A null object makes them
 * all return at once, without calling func.
 */
#include "application/utils/effect/AwardMoveTo.h"

#include "application/GameConfig.h"
#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

void AwardMoveTo::run(const ObjectPtr& object, TweenPtr tween, double duration, engine::TweenValues values,
                      double delay, std::function<void()> done) {
  auto& juggler = engine::Juggler::getInstance();
  if (tween) {
    // A tween handed in may still be running, so it leaves the juggler before the reset and goes
    // back only once its new targets, delay and completion are set.
    juggler.remove(tween);
    tween->reset(object.get(), duration);
  } else {
    tween = engine::Tween::create(object.get(), duration);
  }
  tween->animate(std::move(values));
  tween->setDelay(delay);
  // The tween stores the completion, so a shared pointer in there would make the tween own itself
  // and never be freed.
  std::weak_ptr<engine::Tween> weak = tween;
  tween->onComplete([weak, done = std::move(done)] {
    // Held here so that a chain can reuse the tween from inside this completion.
    auto t = weak.lock();
    if (t) engine::Juggler::getInstance().remove(t);
    if (done) done();
  });
  juggler.add(tween);
}

std::function<void()> AwardMoveTo::endHandling(const ObjectPtr& object, int type, Fun func) {
  std::weak_ptr<engine::DisplayObject> weak = object;
  return [weak, type, func = std::move(func)] {
    // The object may have gone during the tween; func is called even then.
    if (auto o = weak.lock()) {
      // Type 1 means the object is finished with and leaves the display list; other values only
      // make it touchable again. The locked pointer keeps it alive through these calls.
      if (type == 1) {
        o->dispose();
        o->removeFromParent();
        o->removeEventListeners();
      }
      o->setTouchable(true);
    }
    if (func) func();
  };
}

void AwardMoveTo::startLeft(const ObjectPtr& object, float x, int type, Fun func) {
  if (!object) return;
  object->setTouchable(false);
  // y is given its present value as target, so only x changes.
  run(object, nullptr, 0.3, {tw::to(tw::x(object), x), tw::to(tw::y(object), object->y())}, 0,
      endHandling(object, type, std::move(func)));
}

// Unlike startLeft, this leaves the object touchable while it moves; the end handling still sets
// it touchable, even if it was not before.
void AwardMoveTo::startUp(double duration, const ObjectPtr& object, float y, Fun func, int type, TweenPtr tween) {
  if (!object) return;
  run(object, std::move(tween), duration, {tw::to(tw::x(object), object->x()), tw::to(tw::y(object), y)}, 0,
      endHandling(object, type, std::move(func)));
}

void AwardMoveTo::startAlpha(double duration, const ObjectPtr& object, float alpha, Fun func, int type,
                             TweenPtr tween) {
  if (!object) return;
  run(object, std::move(tween), duration, {tw::to(tw::alpha(object), alpha)}, 0,
      endHandling(object, type, std::move(func)));
}

void AwardMoveTo::startShrink(const ObjectPtr& object, float y, float scale, Fun func, int type) {
  if (!object) return;
  object->setTouchable(false);
  engine::TweenValues values{tw::to(tw::x(object), object->x()), tw::to(tw::y(object), y)};
  for (auto& v : tw::scale(object, scale)) values.push_back(v);
  run(object, nullptr, 0.3, std::move(values), 0, endHandling(object, type, std::move(func)));
}

void AwardMoveTo::startMove(double duration, const ObjectPtr& object, float x, float y, Fun func, int type,
                            TweenPtr tween, double delay) {
  if (!object) return;
  object->setTouchable(false);
  run(object, std::move(tween), duration, {tw::to(tw::x(object), x), tw::to(tw::y(object), y)}, delay,
      endHandling(object, type, std::move(func)));
}

void AwardMoveTo::scaleTo(double duration, const ObjectPtr& object, std::vector<float> scales, Fun func,
                          TweenPtr tween) {
  if (!object || scales.empty()) return;
  // Each step of the chain passes here again, so it starts from scale 1 at the origin, not from
  // where the last step ended.
  object->setScale(1);
  object->setPosition(0, 0);
  // Made here and not left to run, because the completion needs a weak handle to it before run is
  // called.
  if (!tween) tween = engine::Tween::create(object.get(), duration);
  const float s = scales.front();
  scales.erase(scales.begin());
  const GameConfig& c = GameConfig::getInstance();
  const float W = static_cast<float>(c.stageWidth), H = static_cast<float>(c.stageHeight);
  // Shifts by half the growth so that the middle of the stage stays put: with W 640 and s 1.5 the
  // width grows by 320 and x goes to -160.
  engine::TweenValues values{tw::to(tw::x(object), -W * (s - 1) / 2), tw::to(tw::y(object), -H * (s - 1) / 2)};
  for (auto& v : tw::scale(object, s)) values.push_back(v);
  std::weak_ptr<engine::DisplayObject> weak = object;
  // The tween is held weakly: it is alive while its own completion runs.
  std::weak_ptr<engine::Tween> wt = tween;
  auto next = [weak, duration, rest = std::move(scales), func = std::move(func), wt]() mutable {
    auto o = weak.lock();
    // The end of the list and a lost object both finish the chain, and func is called in either
    // case.
    if (rest.empty() || !o) {
      if (func) func();
      return;
    }
    scaleTo(duration, o, std::move(rest), std::move(func), wt.lock());
  };
  run(object, tween, duration, std::move(values), 0, std::move(next));
}

void AwardMoveTo::moveTo(double duration, const ObjectPtr& object, std::vector<float> ys, Fun func, TweenPtr tween,
                         int type) {
  if (!object || ys.empty()) return;
  if (!tween) tween = engine::Tween::create(object.get(), duration);
  const float y = ys.front();
  ys.erase(ys.begin());
  std::function<void()> done;
  // Only the last step gets the end handling, so with {100, 80, 90} the type and func take effect
  // after 90. If the object goes before then, the chain stops and func is not called.
  if (ys.empty()) {
    done = endHandling(object, type, std::move(func));
  } else {
    std::weak_ptr<engine::DisplayObject> weak = object;
    std::weak_ptr<engine::Tween> wt = tween;
    done = [weak, duration, rest = std::move(ys), func = std::move(func), wt, type]() mutable {
      if (auto o = weak.lock()) moveTo(duration, o, std::move(rest), std::move(func), wt.lock(), type);
    };
  }
  // x heads for 0 in each step, so an object that starts elsewhere also slides sideways during the
  // first one.
  run(object, tween, duration, {tw::to(tw::x(object), 0), tw::to(tw::y(object), y)}, 0, std::move(done));
}

}  // namespace dorvane
