/*
 * Wraps a clip that runs once per play(): the Juggler advances it, and its COMPLETE event is
 * passed on as ACTION_END.
 */
#include "application/view/fight/PVE/action/ready/ShufflingCardAction.h"

#include <cstdio>

#include "application/model/MCTextureProxy.h"
#include "engine/anim/Juggler.h"
#include "engine/event/Event.h"

namespace dorvane {

ShufflingCardAction::ShufflingCardAction() {
  setName("shufflingAction");
  setTouchable(false);
  auto frames = MCTextureProxy::getInstance().getTexture("shufflingAction", "cardBasisEffect");
  if (frames.empty()) {
    std::fprintf(stderr, "[battle] no shufflingAction frames in cardBasisEffect; the shuffle shows nothing\n");
    return;
  }
  clip_ = engine::MovieClip::create(std::move(frames), kFps);
  clip_->setLoop(false);
  clip_->setScale(2);
  clip_->stop();
  addChild(clip_);
  engine::Juggler::getInstance().add(clip_);
  complete_ = clip_->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) {
    clip_->pause();
    dispatchEventWith(ACTION_END);
  });
}

ShufflingCardAction::~ShufflingCardAction() {
  // The listener captures this object, so a clip that outlived it would call into freed memory.
  complete_.disconnect();
  if (clip_) engine::Juggler::getInstance().remove(clip_.get());
}

void ShufflingCardAction::play() {
  if (!clip_) {
    dispatchEventWith(ACTION_END);
    return;
  }
  // stop() comes first so that each play starts the clip over instead of going on from where the
  // last one paused.
  clip_->stop();
  clip_->play();
}

}  // namespace dorvane
