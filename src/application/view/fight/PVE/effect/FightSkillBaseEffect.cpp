#include "application/view/fight/PVE/effect/FightSkillBaseEffect.h"

#include "application/event/GameSignals.h"
#include "engine/anim/TweenEngine.h"

namespace dorvane {

FightSkillBaseEffect::FightSkillBaseEffect() {
  setTouchable(false);
  // The skip stops every tween; an effect whose flights were cut must not report an end later.
  skipConn_ = GameSignals::fightPVESignal.add([this](const Payload& p) {
    if (p.name() != "pve_btn_pass_fight") return;
    skipped_ = true;
    delEvent();
  });
}

FightSkillBaseEffect::~FightSkillBaseEffect() = default;

void FightSkillBaseEffect::dropClip(const FrameActionEffectPtr& clip) {
  if (!clip) return;
  engine::TweenEngine::getInstance().killTweensOf(clip.get());
  clip->delEvent();
  clip->removeFromParent();
}

}  // namespace dorvane
