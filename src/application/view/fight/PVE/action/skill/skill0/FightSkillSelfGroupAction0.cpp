/*
 * Carries out the group strike on lists that startAction() fills once and both rounds reuse.
 * runLaunchEffect() leads to runHits(), then showHit() takes the monsters in turn, and
 * completeHarmAction() either sends the chain round again with chaseIndex 2 or finishes.
 * chaseIndex also picks between attackValue and chaseValue.
 */
#include "application/view/fight/PVE/action/skill/skill0/FightSkillSelfGroupAction0.h"

#include <algorithm>

#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "application/view/ui/components/card/CardImgView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"

namespace dorvane {

namespace tw = engine::tweens;

void FightSkillSelfGroupAction0::startAction() {
  auto hub = fight_panel.lock();
  if (!hub || !actionInfo || !hub->fightRound) return endAction();
  chaseIndex = 1;
  attackValue = FightHitShow::entries(actionInfo->d2);
  if (readChase()) chaseValue = FightHitShow::entries(actionInfo->d3);
  // The monsters taking part are fixed for the whole action.
  for (const auto& enemy : hub->fightRound->enemyList)
    if (enemy && enemy->bodyImg && enemy->imgContainer && !enemy->isDeath) enemyList.push_back(enemy);
  // A card's inner panel gives the launch point only while it has a parent, otherwise the whole
  // card does. xw is the horizontal middle: x 100 with width 80 gives 140.
  for (const auto& shown : hub->playedMCArr) {
    if (!shown) continue;
    auto face = std::dynamic_pointer_cast<CardImgView>(shown);
    const engine::DisplayObjectPtr panel =
        face && face->cardImg_Panel && face->cardImg_Panel->parent() ? face->cardImg_Panel : shown;
    if (auto at = FightHitShow::pointOf(*hub, panel)) {
      at->xw = at->x + panel->width() / 2;
      attackArr.push_back(*at);
    }
  }
  // Without a monster acceptObj stays empty, so the flight is skipped and the chain runs straight
  // through to finish().
  if (!enemyList.empty()) {
    EffectPoint aim;
    aim.xw = kAimX;
    aim.yh = kAimY;
    acceptObj = aim;
  }
  runLaunchEffect();
}

void FightSkillSelfGroupAction0::runLaunchEffect() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  if (attackArr.empty() || !acceptObj) return runHits();
  attackEffect = std::make_shared<FightSkillAttackEffect>(hub, attackArr, acceptObj);
  playEffect(
      flightConns_, attackEffect,
      [this] {
        if (chaseIndex == 1) fadePlayedCards();
      },
      [this] { runHits(); });
}

// Every hit clip starts together; the first to end starts the monsters' shakes.
void FightSkillSelfGroupAction0::runHits() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  harmEffects.clear();
  hitConns_.clear();
  isAcceptEffect = false;
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  for (const auto& enemy : enemyList) {
    // A monster brought to 0 HP by the first strike gets no clip in the chase.
    if (enemy->hp <= 0) continue;
    auto at = FightHitShow::pointOf(*hub, enemy->imgContainer);
    if (!at) continue;
    auto hit = std::make_shared<FightSkillHarmEffect>(hub, at);
    hitConns_.push_back(hit->addEventListener(FightSkillBaseEffect::EFFECT_END, [weak](engine::Event&) {
      auto self = std::static_pointer_cast<FightSkillSelfGroupAction0>(weak.lock());
      // The flag lets one end event through: the first clip to end lowers it, so the others cannot
      // start showHit(0) again.
      if (!self || !self->isAcceptEffect) return;
      self->isAcceptEffect = false;
      self->hitConns_.clear();
      self->showHit(0);
    }));
    harmEffects.push_back(hit);
  }
  isAcceptEffect = true;
  std::size_t made = 0;
  for (const auto& hit : harmEffects) {
    hit->createEffect();
    made += hit->madeClips();
  }
  // With no clip there is no end to wait for, so the shakes are started from here.
  if (made == 0) {
    isAcceptEffect = false;
    hitConns_.clear();
    showHit(0);
  }
}

// Visits the monsters by index, the end of each shake calling the next: for two monsters k is 0,
// then 1, then 2, which is past the list and leads to completeHarmAction().
void FightSkillSelfGroupAction0::showHit(std::size_t k) {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  acceptHPIndex = k;
  if (k >= enemyList.size()) return completeHarmAction();
  const EnemyPtr& enemy = enemyList[k];
  auto container = enemy->imgContainer;
  const int value = FightHitShow::entryValue(chaseIndex == 1 ? attackValue : chaseValue, enemy->shortId);
  FightHitShow::hurtEnemy(*enemy, value);
  if (enemy->isDeath) container->setVisible(false);
  FightHitShow::showEnemyInfo(*hub, enemy);
  // The shake is started for a monster just hidden as dead too, because its end is what carries
  // the chain on.
  shakeUnderNumber(enemy, value, kNumberPitch, kShake, [this, k] { showHit(k + 1); });
}

void FightSkillSelfGroupAction0::completeHarmAction() {
  // all_of is true for an empty list, so an action without targets finishes here even when a chase
  // is set.
  const bool allDead = std::all_of(enemyList.begin(), enemyList.end(), [](const EnemyPtr& e) { return e->isDeath; });
  if (allDead) return finish();
  if (isChase && chaseIndex == 1) {
    chaseIndex = 2;
    return runLaunchEffect();
  }
  finish();
}

}  // namespace dorvane
