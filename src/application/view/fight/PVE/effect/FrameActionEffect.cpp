/*
 * Wires one table row to a clip and turns the clip's progress into this sprite's own events. The
 * constructor does all the linking: the shared Juggler advances the clip, while the clip's
 * completion and this sprite's stage and frame events come out as the ACTION_ events. A missing
 * row or an empty frame list leaves an empty container on which play, stop and pause do nothing.
 * delEvent cuts the links early; otherwise the destructor takes the clip off the Juggler.
 */
#include "application/view/fight/PVE/effect/FrameActionEffect.h"

#include "application/event/BasicEvent.h"
#include "application/event/GameSignals.h"
#include "application/model/MCTextureProxy.h"
#include "engine/anim/Juggler.h"
#include "engine/event/Event.h"

namespace dorvane {

FrameActionEffect::FrameActionEffect(std::shared_ptr<const ActionEffectObject> row, bool stopped)
    : effectData(std::move(row)), isStop(stopped) {
  setTouchable(false);
  skipConn_ = GameSignals::fightPVESignal.add([this](const Payload& p) {
    if (p.name() == "pve_btn_pass_fight") delEvent();
  });
  if (!effectData) return;
  auto frames = MCTextureProxy::getInstance().getTexture(effectData->textureId, effectData->textures);
  if (frames.empty()) return;
  effectMC = engine::MovieClip::create(std::move(frames), static_cast<float>(effectData->fps));
  effectMC->setLoop(effectData->isLoop);
  effectMC->setScale(static_cast<float>(effectData->scale));
  effectMC->stop();
  engine::Juggler::getInstance().add(effectMC);
  addChild(effectMC);

  // A looping clip completes once per round, so it is filtered out here; ended_ keeps a clip that
  // is played again from reporting its end twice.
  completeConn_ = effectMC->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) {
    if (effectMC->loop() || ended_) return;
    ended_ = true;
    effectMC->pause();
    dispatchEventWith(ACTION_END);
  });
  addedConn_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
    if (!effectMC) return;
    if (!isStop) effectMC->play();
    dispatchEventWith(ACTION_START);
  });
  if (effectData->frameArray && !effectData->frameArray->empty()) {
    frameConn_ = addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { onEnterFrame(); });
  }
}

FrameActionEffect::~FrameActionEffect() {
  if (effectMC) engine::Juggler::getInstance().remove(effectMC.get());
}

void FrameActionEffect::play() {
  if (effectMC) effectMC->play();
}

void FrameActionEffect::stop() {
  if (effectMC) effectMC->stop();
}

void FrameActionEffect::pause() {
  if (effectMC) effectMC->pause();
}

// The search ends at the first match: of two marks on one frame only the earlier is raised, and
// effectMC, which a listener may have dropped through delEvent, is not read again.
void FrameActionEffect::onEnterFrame() {
  if (!effectMC || !effectMC->isPlaying()) return;
  for (const auto& mark : *effectData->frameArray) {
    if (mark.frame != effectMC->currentFrame()) continue;
    BasicEvent event(ACTION_ENTER_FRAME, mark);
    dispatchEvent(event);
    return;
  }
}

void FrameActionEffect::delEvent() {
  skipConn_.disconnect();
  addedConn_.disconnect();
  frameConn_.disconnect();
  completeConn_.disconnect();
  if (!effectMC) return;
  engine::Juggler::getInstance().remove(effectMC.get());
  effectMC->pause();
  removeChild(effectMC);
  // Kept until this effect goes: delEvent may run inside the clip's own "complete".
  droppedMC_ = std::move(effectMC);
}

}  // namespace dorvane
