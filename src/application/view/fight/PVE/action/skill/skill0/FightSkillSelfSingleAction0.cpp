/*
 * Plays the player's strike on one enemy as a chain: flight, hit clip, HP loss with a shake under
 * the number, then the chase hit or the finish. Each step starts the next from its completion
 * callback, or directly when it has nothing to show. hitIndex tells the first pass from the chase,
 * which runs the same chain again. Steps check that the scene lives and the action has not ended,
 * so a late callback does nothing.
 */
#include "application/view/fight/PVE/action/skill/skill0/FightSkillSelfSingleAction0.h"

#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "application/view/ui/components/card/CardFaceParts.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

void FightSkillSelfSingleAction0::startAction() {
  auto hub = fight_panel.lock();
  if (!hub || !actionInfo) return endAction();
  isFirst = true;
  hitIndex = 1;
  attackValue = FightHitShow::entries(actionInfo->d2);
  if (readChase()) chaseValue = FightHitShow::entries(actionInfo->d3);

  const auto targets = FightHitShow::entries(actionInfo->c3);
  // Only a text with exactly one target selects an enemy. With "0" or several entries no enemy is
  // looked up here.
  if (actionInfo->c3 != "0" && targets.size() == 1) enemyObj = hub->getEnemyItemInfo(FightHitShow::toInt(targets[0]));
  if (enemyObj) FightHitShow::showEnemyInfo(*hub, enemyObj);
  launchList.reserve(launchList.size() + hub->playedMCArr.size());
  for (const auto& face : hub->playedMCArr) {
    if (!face) continue;
    EffectPoint from;
    from.x = face->x();
    from.y = face->y();
    from.xw = face->x() + face->width() / 2;
    launchList.push_back(from);
  }
  // The aim point is taken once, here, and serves the chase as well as the first hit.
  if (enemyObj && enemyObj->imgContainer) acceptObj = FightHitShow::pointOf(*hub, enemyObj->imgContainer);
  runFlight();
}

void FightSkillSelfSingleAction0::runFlight() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  if (launchList.empty() || !acceptObj) return runHit();
  attackEffect = std::make_shared<FightSkillAttackEffect>(hub, launchList, acceptObj);
  // No clip could be made: the hit comes without a flight.
  playEffect(
      flightConns_, attackEffect,
      [this] {
        // The played cards fade on the first flight only; the chase flight passes here with
        // isFirst already false.
        if (!isFirst) return;
        isFirst = false;
        fadePlayedCards();
      },
      [this] { runHit(); });
}

void FightSkillSelfSingleAction0::runHit() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  if (!acceptObj) return strike();
  harmEffect = std::make_shared<FightSkillHarmEffect>(hub, acceptObj);
  playEffect(hitConns_, harmEffect, nullptr, [this] { strike(); });
}

void FightSkillSelfSingleAction0::strike() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  if (!enemyObj) return afterStrike();
  // With d2 "7,120" the first hit on short id 7 takes 120. An enemy missing from the list gets 0
  // and keeps its HP.
  const int value = FightHitShow::entryValue(hitIndex == 1 ? attackValue : chaseValue, enemyObj->shortId);
  FightHitShow::hurtEnemy(*enemyObj, value);
  FightHitShow::showEnemyInfo(*hub, enemyObj);
  auto container = enemyObj->imgContainer;
  // Without a figure there is nothing to shake, but the HP is already lowered and the chain goes
  // on.
  if (!container || !enemyObj->bodyImg) return afterStrike();
  shakeUnderNumber(enemyObj, value, kNumberPitch, kShake, [this] { afterStrike(); });
}

void FightSkillSelfSingleAction0::afterStrike() {
  if (ended()) return;
  // A target killed by the first hit takes no chase.
  if (enemyObj && enemyObj->hp <= 0) return finish();
  if (isChase && hitIndex == 1) {
    // Moving to 2 before the second flight is what ends the loop: the next time through, the test
    // above fails and the action finishes.
    hitIndex = 2;
    return runFlight();
  }
  finish();
}

}  // namespace dorvane
