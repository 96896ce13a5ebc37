#include "application/view/fight/PVE/action/skill/skill0/FightSkillEnemyAction0.h"

#include "application/GameConfig.h"
#include "application/utils/effect/Shake.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

FightSkillEnemyAction0::~FightSkillEnemyAction0() {
  delEvent();
  FightHitShow::killRunning(motions_);
}

void FightSkillEnemyAction0::startAction() {
  auto hub = fight_panel.lock();
  if (!hub || !actionInfo) return endAction();
  hitIndex = 1;
  isChase = false;
  attackValue = FightHitShow::toInt(actionInfo->d2);
  if (!actionInfo->d3.empty()) {
    chaseValue = FightHitShow::toInt(actionInfo->d3);
    isChase = true;
  }
  myHpValue = FightHitShow::sumHpChange(actionInfo->d4);
  if (actionInfo->c2 > 0) enemyObj = hub->getEnemyItemInfo(actionInfo->c2);
  if (enemyObj) FightHitShow::showEnemyInfo(*hub, enemyObj);
  pulse();
}

void FightSkillEnemyAction0::pulse() {
  if (ended()) return;
  auto container = enemyObj && enemyObj->bodyImg ? enemyObj->imgContainer : nullptr;
  if (!container) return runHit();
  const float sx = container->scaleX(), sy = container->scaleY();
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  auto beat = engine::TweenEngine::getInstance().timeline();
  beat->to(container.get(), kPulse,
           {tw::to(tw::scaleX(container), sx + kPulseGrowth), tw::to(tw::scaleY(container), sy + kPulseGrowth)});
  beat->to(container.get(), kPulse, {tw::to(tw::scaleX(container), sx), tw::to(tw::scaleY(container), sy)});
  beat->call([weak] {
    if (auto self = std::static_pointer_cast<FightSkillEnemyAction0>(weak.lock())) self->runHit();
  });
  motions_.push_back(beat);
  beat->play();
}

void FightSkillEnemyAction0::runHit() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  EffectPoint at;
  at.xw = static_cast<float>(GameConfig::getInstance().stageWidth) / 2;
  at.yh = kHitY;
  harmEffect = std::make_shared<FightSkillHarmEffect>(hub, at);
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  hitConns_.clear();
  hitConns_.push_back(harmEffect->addEventListener(FightSkillBaseEffect::EFFECT_START, [](engine::Event&) {
    if (GameConfig::getInstance().isShakeScreen) Shake::instance().start(1, kShakeSeconds);
  }));
  hitConns_.push_back(harmEffect->addEventListener(FightSkillBaseEffect::EFFECT_END, [weak](engine::Event&) {
    if (auto self = std::static_pointer_cast<FightSkillEnemyAction0>(weak.lock())) self->hitEnded();
  }));
  harmEffect->createEffect();
  // No hit clip: the hit lands at once.
  if (harmEffect->madeClips() == 0) hitEnded();
}

void FightSkillEnemyAction0::hitEnded() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  hitConns_.clear();
  FightHitShow::changeSelfHp(*hub, -(hitIndex == 1 ? attackValue : chaseValue));
  if (isChase && hitIndex == 1) {
    hitIndex = 2;
    return pulse();
  }
  finish();
}

void FightSkillEnemyAction0::finish() {
  if (auto hub = fight_panel.lock()) FightHitShow::changeSelfHp(*hub, myHpValue);
  endAction();
}

void FightSkillEnemyAction0::delEvent() { hitConns_.clear(); }

}  // namespace dorvane
