#include "application/view/fight/PVE/effect/FightPVPESkillAttackEffect.h"

#include <any>

#include "application/event/BasicEvent.h"
#include "application/model/ActionEffectProxy.h"
#include "engine/anim/Easing.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

FightPVPESkillAttackEffect::FightPVPESkillAttackEffect(std::weak_ptr<engine::Sprite> hub,
                                                       std::vector<EffectPoint> launches,
                                                       std::optional<EffectPoint> aim)
    : fight_panel(std::move(hub)), launchList(std::move(launches)), accept(aim) {}

FightPVPESkillAttackEffect::~FightPVPESkillAttackEffect() { delEvent(); }

void FightPVPESkillAttackEffect::createEffect() {
  auto hub = fight_panel.lock();
  if (created_ || !hub || launchList.empty() || !accept) return;
  created_ = true;
  const std::size_t n = launchList.size();
  const std::vector<int>* ids = n == 1 ? &oneEffectIDArr : n == 2 ? &twoEffectIDArr : n == 3 ? &threeEffectIDArr : nullptr;
  if (!ids) return;
  for (int id : *ids) {
    auto row = ActionEffectProxy::getInstance().getEffect(id);
    if (!row) continue;
    auto clip = FrameActionEffect::create(row, true);
    if (!clip->hasClip()) continue;
    clip->setPosition(static_cast<float>(row->offsetX), static_cast<float>(row->offsetY));
    clip->setAlpha(0);
    hub->addChild(clip);
    attackMCList.push_back(clip);
  }
  if (attackMCList.empty()) return;
  landed_.assign(attackMCList.size(), false);
  auto keep = std::static_pointer_cast<FightPVPESkillAttackEffect>(shared_from_this());
  dispatchEventWith(EFFECT_START);
  if (skipped_) return;
  std::weak_ptr<FightPVPESkillAttackEffect> weak = keep;
  for (std::size_t j = 0; j < attackMCList.size(); ++j) {
    const auto& clip = attackMCList[j];
    clipMarks_.push_back(clip->addEventListener(FrameActionEffect::ACTION_ENTER_FRAME, [weak, j](engine::Event& e) {
      const auto* basic = dynamic_cast<const BasicEvent*>(&e);
      const auto* mark = basic ? std::any_cast<ActionEffectObject::FrameMark>(&basic->EventObj) : nullptr;
      if (!mark || mark->label != "out") return;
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

// The mark shows for several display frames; each report restarts the flight from where the clip
// is, so only the last one arrives.
void FightPVPESkillAttackEffect::fly(std::size_t j) {
  if (skipped_ || j >= attackMCList.size() || landed_[j]) return;
  const auto& clip = attackMCList[j];
  std::weak_ptr<FightPVPESkillAttackEffect> weak =
      std::static_pointer_cast<FightPVPESkillAttackEffect>(shared_from_this());
  engine::TweenOptions options;
  // It overshoots a little and settles.
  options.ease = engine::Easing::backOut;
  options.onComplete = [weak, j] {
    if (auto self = weak.lock()) self->arrived(j);
  };
  const double seconds = kFlightBase + kFlightStep * static_cast<double>(j);
  engine::TweenValues values{tw::to(tw::x(clip), accept->x), tw::to(tw::y(clip), accept->y),
                             tw::to(tw::alpha(clip), kArrivalAlpha)};
  for (auto& v : tw::scale(clip, kArrivalScale)) values.push_back(std::move(v));
  engine::TweenEngine::getInstance().to(clip.get(), seconds, std::move(values), options);
}

void FightPVPESkillAttackEffect::arrived(std::size_t j) {
  if (skipped_ || j >= attackMCList.size() || landed_[j]) return;
  landed_[j] = true;
  attackMCList[j]->delEvent();
  if (++completeNum < attackMCList.size()) return;
  auto keep = shared_from_this();
  delEvent();
  dispatchEventWith(EFFECT_END);
}

void FightPVPESkillAttackEffect::delEvent() {
  clipMarks_.clear();
  for (const auto& clip : attackMCList) dropClip(clip);
}

}  // namespace dorvane
