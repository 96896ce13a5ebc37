/*
 * Runs one volley of clips: createEffect has makeClips build them, hooks each through flyOn and
 * fades it in, the hook calls fly, and the end of the flight tween calls arrived. A clip is known
 * by its index j throughout, so attackMCList keeps its entries after they land and landed_ runs
 * parallel to it. The last arrival clears the scene and then reports the end.
 */
#include "application/view/fight/PVE/effect/FightSkillFlightEffect.h"

#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

FightSkillFlightEffect::FightSkillFlightEffect(std::weak_ptr<engine::Sprite> hub, std::vector<EffectPoint> launches,
                                               std::optional<EffectPoint> aim)
    : fight_panel(std::move(hub)), launchList(std::move(launches)), accept(aim) {}

FightSkillFlightEffect::~FightSkillFlightEffect() { delEvent(); }

void FightSkillFlightEffect::createEffect() {
  auto hub = fight_panel.lock();
  // Later code reads the aim unchecked and relies on this test. A refused call leaves created_
  // false, so it can be repeated.
  if (created_ || !hub || launchList.empty() || !accept) return;
  created_ = true;
  makeClips(*hub);
  if (attackMCList.empty()) return;
  landed_.assign(attackMCList.size(), false);
  // A listener may let go of the effect during the event, or a skip may come, hence the test after
  // it.
  auto keep = std::static_pointer_cast<FightSkillFlightEffect>(shared_from_this());
  dispatchEventWith(EFFECT_START);
  if (skipped_) return;
  const double fadeIn = flight().fadeIn;
  clipConns_.reserve(clipConns_.size() + attackMCList.size());
  for (std::size_t j = 0; j < attackMCList.size(); ++j) {
    const auto& clip = attackMCList[j];
    clipConns_.push_back(flyOn(clip, j));
    std::weak_ptr<FrameActionEffect> weakClip = clip;
    engine::TweenOptions fade;
    fade.onComplete = [weakClip] {
      if (auto c = weakClip.lock()) c->play();
    };
    engine::TweenEngine::getInstance().to(clip.get(), fadeIn, tw::values(tw::to(tw::alpha(clip), 1)), std::move(fade));
  }
}

void FightSkillFlightEffect::addClip(engine::Sprite& hub, const std::shared_ptr<const ActionEffectObject>& row,
                                     float x, float y) {
  auto clip = FrameActionEffect::create(row, true);
  // A clip without frames must stay out of the list, or completeNum would wait for it.
  if (!clip->hasClip()) return;
  clip->setPosition(x, y);
  clip->setAlpha(0);
  hub.addChild(clip);
  attackMCList.push_back(clip);
}

void FightSkillFlightEffect::fly(std::size_t j) {
  if (skipped_ || j >= attackMCList.size() || landed_[j]) return;
  const auto& clip = attackMCList[j];
  const Flight how = flight();
  std::weak_ptr<FightSkillFlightEffect> weak = std::static_pointer_cast<FightSkillFlightEffect>(shared_from_this());
  engine::TweenOptions options;
  options.ease = how.ease;
  options.onComplete = [weak, j] {
    if (auto self = weak.lock()) self->arrived(j);
  };
  // With base 0.05 and step 0.05, the third clip (j = 2) flies 0.15 s.
  const double seconds = how.base + how.step * static_cast<double>(j);
  const float x = how.toCentre ? accept->xw : accept->x, y = how.toCentre ? accept->yh : accept->y;
  engine::TweenValues values = tw::values(tw::to(tw::x(clip), x), tw::to(tw::y(clip), y), tw::to(tw::alpha(clip), how.arrivalAlpha));
  for (auto& v : tw::scale(clip, how.arrivalScale)) values.push_back(std::move(v));
  engine::TweenEngine::getInstance().to(clip.get(), seconds, std::move(values), std::move(options));
}

void FightSkillFlightEffect::arrived(std::size_t j) {
  if (skipped_ || j >= attackMCList.size() || landed_[j]) return;
  landed_[j] = true;
  attackMCList[j]->delEvent();
  // Of three clips, the first two arrivals stop here.
  if (++completeNum < attackMCList.size()) return;
  auto keep = shared_from_this();
  delEvent();
  dispatchEventWith(EFFECT_END);
}

void FightSkillFlightEffect::delEvent() {
  // Unhooked first, so that dropping a clip cannot start a flight.
  clipConns_.clear();
  for (const auto& clip : attackMCList) dropClip(clip);
}

}  // namespace dorvane
