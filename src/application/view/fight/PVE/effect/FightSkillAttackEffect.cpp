/*
 * Fills in the three choices the base flight leaves open: its timing, its clips and the moment of
 * departure. Here a card sets off once its clip has played through.
 */
#include "application/view/fight/PVE/effect/FightSkillAttackEffect.h"

#include <cmath>

#include "application/model/ActionEffectProxy.h"

namespace dorvane {

FightSkillFlightEffect::Flight FightSkillAttackEffect::flight() const {
  Flight how;
  how.fadeIn = kFadeIn;
  how.base = kFlightBase;
  how.step = kFlightStep;
  // It draws back a little, then shoots in.
  how.ease = engine::Easing::backIn;
  how.arrivalScale = kArrivalScale;
  how.arrivalAlpha = 0;
  how.toCentre = true;
  return how;
}

void FightSkillAttackEffect::makeClips(engine::Sprite& hub) {
  attackMCList.reserve(attackMCList.size() + launchList.size());
  for (const EffectPoint& from : launchList) {
    const double dx = static_cast<double>(accept->xw) - static_cast<double>(from.xw);
    // A distance that is not finite picks no row. Skipped cards leave no gap, so the later index j
    // counts clips, not launch points.
    if (!std::isfinite(dx)) continue;
    auto row = ActionEffectProxy::getInstance().getEffect(ActionEffectProxy::attackEffectId(dx));
    if (!row) continue;
    addClip(hub, row, from.x - static_cast<float>(row->offsetX), from.y - static_cast<float>(row->offsetY));
  }
}

engine::Connection FightSkillAttackEffect::flyOn(const FrameActionEffectPtr& clip, std::size_t j) {
  // The effect owns the clip and the clip holds this listener, so a shared pointer here would keep
  // both alive.
  std::weak_ptr<FightSkillAttackEffect> weak = std::static_pointer_cast<FightSkillAttackEffect>(shared_from_this());
  return clip->addEventListener(FrameActionEffect::ACTION_END, [weak, j](engine::Event&) {
    if (auto self = weak.lock()) self->fly(j);
  });
}

}  // namespace dorvane
