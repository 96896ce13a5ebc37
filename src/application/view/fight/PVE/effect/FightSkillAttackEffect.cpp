#include "application/view/fight/PVE/effect/FightSkillAttackEffect.h"

#include <cmath>

#include "application/model/ActionEffectProxy.h"
#include "engine/anim/Easing.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

FightSkillAttackEffect::FightSkillAttackEffect(std::weak_ptr<engine::Sprite> hub, std::vector<EffectPoint> launches,
                                               std::optional<EffectPoint> aim)
    : fight_panel(std::move(hub)), launchList(std::move(launches)), accept(aim) {}

FightSkillAttackEffect::~FightSkillAttackEffect() { delEvent(); }

void FightSkillAttackEffect::createEffect() {
  auto hub = fight_panel.lock();
  if (created_ || !hub || launchList.empty() || !accept) return;
  created_ = true;
  for (const EffectPoint& from : launchList) {
    const double dx = static_cast<double>(accept->xw) - static_cast<double>(from.xw);
    if (!std::isfinite(dx)) continue;
    auto row = ActionEffectProxy::getInstance().getEffect(ActionEffectProxy::attackEffectId(dx));
    if (!row) continue;
    auto clip = FrameActionEffect::create(row, true);
    if (!clip->hasClip()) continue;
    clip->setPosition(from.x - static_cast<float>(row->offsetX), from.y - static_cast<float>(row->offsetY));
    clip->setAlpha(0);
    hub->addChild(clip);
    attackMCList.push_back(clip);
  }
  if (attackMCList.empty()) return;
  auto keep = std::static_pointer_cast<FightSkillAttackEffect>(shared_from_this());
  dispatchEventWith(EFFECT_START);
  if (skipped_) return;
  std::weak_ptr<FightSkillAttackEffect> weak = keep;
  for (std::size_t j = 0; j < attackMCList.size(); ++j) {
    const auto& clip = attackMCList[j];
    clipEnds_.push_back(clip->addEventListener(FrameActionEffect::ACTION_END, [weak, j](engine::Event&) {
      if (auto self = weak.lock()) self->fly(j);
    }));
    std::weak_ptr<FrameActionEffect> weakClip = clip;
    engine::TweenOptions fade;
    fade.onComplete = [weakClip] {
      if (auto c = weakClip.lock()) c->play();
    };
    engine::TweenEngine::getInstance().to(clip.get(), kFadeIn, {tw::to(tw::alpha(clip), 1)}, fade);
  }
}

void FightSkillAttackEffect::fly(std::size_t j) {
  if (skipped_ || j >= attackMCList.size()) return;
  const auto& clip = attackMCList[j];
  std::weak_ptr<FightSkillAttackEffect> weak = std::static_pointer_cast<FightSkillAttackEffect>(shared_from_this());
  engine::TweenOptions options;
  // It draws back a little, then shoots in.
  options.ease = engine::Easing::backIn;
  options.onComplete = [weak, j] {
    if (auto self = weak.lock()) self->arrived(j);
  };
  const double seconds = kFlightBase + kFlightStep * static_cast<double>(j);
  engine::TweenValues values{tw::to(tw::x(clip), accept->xw), tw::to(tw::y(clip), accept->yh),
                             tw::to(tw::alpha(clip), 0)};
  for (auto& v : tw::scale(clip, kArrivalScale)) values.push_back(std::move(v));
  engine::TweenEngine::getInstance().to(clip.get(), seconds, std::move(values), options);
}

void FightSkillAttackEffect::arrived(std::size_t j) {
  if (skipped_ || j >= attackMCList.size()) return;
  attackMCList[j]->delEvent();
  if (++completeNum < attackMCList.size()) return;
  auto keep = shared_from_this();
  delEvent();
  dispatchEventWith(EFFECT_END);
}

void FightSkillAttackEffect::delEvent() {
  clipEnds_.clear();
  for (const auto& clip : attackMCList) dropClip(clip);
}

}  // namespace dorvane
