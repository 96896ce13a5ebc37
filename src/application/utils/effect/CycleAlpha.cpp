/*
 * Fades one object back and forth between two opacities on a single tween, which is reset for each
 * leg; the end of one leg starts the next.
 */
#include "application/utils/effect/CycleAlpha.h"

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

CycleAlpha::~CycleAlpha() { dispose(); }

void CycleAlpha::start(const engine::DisplayObjectPtr& object, double duration) {
  dispose();
  if (!object) return;
  object_ = object;
  duration_ = duration;
  tween_ = engine::Tween::create(object.get(), duration);
  leg(alphaEnd);
  engine::Juggler::getInstance().add(tween_);
}

void CycleAlpha::leg(float target) {
  auto o = object_.lock();
  if (!o || !tween_) return;
  tween_->reset(o.get(), duration_);
  tween_->animate(engine::tweens::alpha(o), target);
  tween_->onComplete([this] {
    auto obj = object_.lock();
    if (!obj) return;
    // The direction comes from the opacity the object has now, not from a stored flag: with the
    // default ends, a leg that finishes at 0 starts one towards 1.
    if (obj->alpha() <= alphaEnd) leg(alphaStart);
    else if (obj->alpha() >= alphaStart) leg(alphaEnd);
  });
}

void CycleAlpha::dispose() {
  if (tween_) engine::Juggler::getInstance().remove(tween_);
  tween_.reset();
  object_.reset();
}

}  // namespace dorvane
