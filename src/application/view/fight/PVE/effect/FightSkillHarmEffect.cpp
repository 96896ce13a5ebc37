/*
 * Plays one hit clip over the target and reports its end. createEffect builds the clip, listens
 * for its end and then shows it; clipEnded clears the scene before it raises the end event.
 */
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"

#include "application/model/ActionEffectProxy.h"

namespace dorvane {

FightSkillHarmEffect::FightSkillHarmEffect(std::weak_ptr<engine::Sprite> hub, std::optional<EffectPoint> hit)
    : fight_panel(std::move(hub)), accept(hit) {}

FightSkillHarmEffect::~FightSkillHarmEffect() { delEvent(); }

void FightSkillHarmEffect::createEffect() {
  auto hub = fight_panel.lock();
  if (made_ || !hub || !accept) return;
  auto row = ActionEffectProxy::getInstance().getEffect(kRow);
  if (!row) return;
  auto clip = FrameActionEffect::create(row, false);
  if (!clip->hasClip()) return;
  // Set only once a clip with frames exists, so after a missing row madeClips stays 0 and
  // createEffect can be tried again.
  made_ = true;
  effectMC = clip;
  // Half the clip's size is taken off to centre it: hit centre 500 and width 200 put x at 400.
  clip->setPosition(accept->xw - clip->width() / 2, accept->yh - clip->height() / 2);
  std::weak_ptr<FightSkillHarmEffect> weak = std::static_pointer_cast<FightSkillHarmEffect>(shared_from_this());
  clipEnd_ = clip->addEventListener(FrameActionEffect::ACTION_END, [weak](engine::Event&) {
    if (auto self = weak.lock()) self->clipEnded();
  });
  hub->addChild(clip);
  auto keep = shared_from_this();
  dispatchEventWith(EFFECT_START);
}

void FightSkillHarmEffect::clipEnded() {
  if (skipped_) return;
  auto keep = shared_from_this();
  delEvent();
  dispatchEventWith(EFFECT_END);
}

void FightSkillHarmEffect::delEvent() {
  clipEnd_.disconnect();
  dropClip(effectMC);
}

}  // namespace dorvane
