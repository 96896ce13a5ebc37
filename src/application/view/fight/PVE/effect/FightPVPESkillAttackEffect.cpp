#include "application/view/fight/PVE/effect/FightPVPESkillAttackEffect.h"

#include <any>

#include "application/event/BasicEvent.h"
#include "application/model/ActionEffectProxy.h"

namespace dorvane {

FightSkillFlightEffect::Flight FightPVPESkillAttackEffect::flight() const {
  Flight how;
  how.fadeIn = kFadeIn;
  how.base = kFlightBase;
  how.step = kFlightStep;
  // It overshoots a little and settles.
  how.ease = engine::Easing::backOut;
  how.arrivalScale = kArrivalScale;
  how.arrivalAlpha = kArrivalAlpha;
  how.toCentre = false;
  return how;
}

void FightPVPESkillAttackEffect::makeClips(engine::Sprite& hub) {
  const std::size_t n = launchList.size();
  const std::vector<int>* ids = n == 1 ? &oneEffectIDArr : n == 2 ? &twoEffectIDArr : n == 3 ? &threeEffectIDArr : nullptr;
  if (!ids) return;
  for (int id : *ids) {
    auto row = ActionEffectProxy::getInstance().getEffect(id);
    // A missing row is skipped, so j counts clips made, not ids: without row 1004, row 1005
    // becomes clip 1 and flies 0.2 s instead of 0.3 s.
    if (!row) continue;
    addClip(hub, row, static_cast<float>(row->offsetX), static_cast<float>(row->offsetY));
  }
}

// The mark shows for several display frames; each report restarts the flight from where the clip
// is, so only the last one arrives.
engine::Connection FightPVPESkillAttackEffect::flyOn(const FrameActionEffectPtr& clip, std::size_t j) {
  // The connection is the effect's own, cut when it goes.
  return clip->addEventListener(FrameActionEffect::ACTION_ENTER_FRAME, [this, j](engine::Event& e) {
    const auto* basic = dynamic_cast<const BasicEvent*>(&e);
    const auto* mark = basic ? std::any_cast<ActionEffectObject::FrameMark>(&basic->EventObj) : nullptr;
    if (!mark || mark->label != "out") return;
    fly(j);
  });
}

}  // namespace dorvane
