/*
 * Plays a monster's attack as a chain of callbacks: startAction reads the values and finds the
 * attacker, pulse swells the figure and lets it shrink, runHit strikes the player, and hitEnded
 * either goes round again or finishes. hitIndex ties the steps together by telling the first hit
 * from the chase hit.
 */
#include "application/view/fight/PVE/action/skill/skill0/FightSkillEnemyAction0.h"

#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

void FightSkillEnemyAction0::startAction() {
  auto hub = fight_panel.lock();
  if (!hub || !actionInfo) return endAction();
  hitIndex = 1;
  attackValue = FightHitShow::toInt(actionInfo->d2);
  if (readChase()) chaseValue = FightHitShow::toInt(actionInfo->d3);
  if (actionInfo->c2 > 0) enemyObj = hub->getEnemyItemInfo(actionInfo->c2);
  if (enemyObj) FightHitShow::showEnemyInfo(*hub, enemyObj);
  pulse();
}

void FightSkillEnemyAction0::pulse() {
  if (ended()) return;
  auto container = enemyObj && enemyObj->bodyImg ? enemyObj->imgContainer : nullptr;
  if (!container) return runHit();
  const float sx = container->scaleX(), sy = container->scaleY();
  // Held weakly, so a pulse still playing does not keep a dropped action alive.
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  auto beat = engine::TweenEngine::getInstance().timeline();
  beat->to(container.get(), kPulse,
           tw::values(tw::to(tw::scaleX(container), sx + kPulseGrowth), tw::to(tw::scaleY(container), sy + kPulseGrowth)));
  // Returns to the scales read before the pulse, so a chase pulse starts from the same size.
  beat->to(container.get(), kPulse, tw::values(tw::to(tw::scaleX(container), sx), tw::to(tw::scaleY(container), sy)));
  beat->call([weak] {
    if (auto self = std::static_pointer_cast<FightSkillEnemyAction0>(weak.lock())) self->runHit();
  });
  motions_.push_back(beat);
  beat->play();
}

// Without a hit clip the hit lands at once.
void FightSkillEnemyAction0::runHit() {
  // With d2 "120" and a chase d3 of "40", the first pass strikes for 120 and the second for 40.
  strikePlayer(harmEffect, hitIndex == 1 ? attackValue : chaseValue, [this] { hitEnded(); });
}

void FightSkillEnemyAction0::hitEnded() {
  if (isChase && hitIndex == 1) {
    // Raised before the second pulse, so the next hitEnded falls through to finish and a chase
    // adds one hit at most.
    hitIndex = 2;
    return pulse();
  }
  finish();
}

}  // namespace dorvane
