/*
 * Plays a frame clip once, slides the whole container to a fixed point, then removes it and calls
 * the caller's function. Control runs from start to clipEnded to flownAway, each begun by the end
 * of the step before. The object must already be owned by a shared_ptr when start is called, since
 * both later steps use shared_from_this.
 */
#include "application/utils/slowAction/VitSlowAction.h"

#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

VitSlowAction::VitSlowAction() {
  if (BasisAssetsManager* assets = UIMediator::getInstance().assets()) clip_ = assets->getFrameClip("gold", "GetVit", 12);
  if (clip_) {
    clip_->setLoop(false);
    addChild(clip_);
  }
  setScaleX(2);
  setScaleY(2);
}

// Covers a container destroyed in mid-play, before clipEnded has taken the clip off the juggler.
VitSlowAction::~VitSlowAction() {
  if (clip_) engine::Juggler::getInstance().remove(clip_.get());
}

void VitSlowAction::start(std::function<void()> complete) {
  if (started_) return;
  started_ = true;
  complete_ = std::move(complete);
  if (!clip_ || clip_->numFrames() == 0) {
    // Without its pictures the animation still ends, so the chase's event is not left waiting.
    clipEnded();
    return;
  }
  clipEnd_ = clip_->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { clipEnded(); });
  engine::Juggler::getInstance().add(clip_);
  clip_->play();
}

void VitSlowAction::clipEnded() {
  clipEnd_.disconnect();
  if (clip_) {
    clip_->pause();
    engine::Juggler::getInstance().remove(clip_.get());
  }
  setTouchable(false);
  auto self = std::static_pointer_cast<VitSlowAction>(shared_from_this());
  engine::TweenOptions options;
  options.ease = engine::Easing::linear;
  std::weak_ptr<VitSlowAction> weak = self;
  // The weak pointer keeps the tween from owning the container: if it is destroyed during the
  // flight, the lock fails and the caller's function does not run.
  options.onComplete = [weak] {
    if (auto s = weak.lock()) s->flownAway();
  };
  engine::TweenEngine::getInstance().to(
      this, kFlySeconds, {engine::tweens::to(engine::tweens::x(self), kFlyX), engine::tweens::to(engine::tweens::y(self), kFlyY)},
      options);
}

void VitSlowAction::flownAway() {
  // Kept alive until the callback has run: removal may drop the last owner.
  auto self = shared_from_this();
  removeFromParent();
  removeChildren(0, -1, true);
  clip_.reset();
  // Emptied before the call, so the member no longer holds the function while it runs.
  auto complete = std::move(complete_);
  complete_ = nullptr;
  if (complete) complete();
}

}  // namespace dorvane
