/*
 * Runs the strike as a chain of steps, each called when the one before is over: the boxes leave,
 * then runFlight(), runHit() and hitEnded() go round once, or twice with a chase, before
 * applyHpChange() closes the action. hitIndex tells which round is running and so which damage
 * counts. The steps that need the scene lock fight_panel anew, because it may be gone once an
 * animation is over.
 */
#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemySingleAction0.h"

#include <algorithm>
#include <cstdlib>

#include "application/GameConfig.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/action/skill/FightHitShow.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/DisplayTweens.h"
#include "engine/display/TextField.h"

namespace dorvane {

namespace tw = engine::tweens;

void FightSkillPVPEnemySingleAction0::startAction() {
  auto hub = fight_panel.lock();
  if (!hub || !actionInfo) return endAction();
  hitIndex = 1;
  attackValue = FightHitShow::toInt(actionInfo->d2);
  // readChase() has to run even when no chase follows, since it also loads myHpValue for the last
  // step.
  if (readChase()) chaseValue = FightHitShow::toInt(actionInfo->d3);
  // Only a negative c2 is looked up; otherwise enemyObj stays null and applyHpChange() here just
  // ends the action.
  if (actionInfo->c2 < 0) enemyObj = hub->getEnemyItemInfo(actionInfo->c2);
  if (enemyObj) FightHitShow::showEnemyInfo(*hub, enemyObj);
  // The launch points are copied before the slide moves the boxes away, and both flights use them.
  if (hub->enemyInfoView)
    for (const auto& box : hub->enemyInfoView->PvpPlayedMCArr) {
      if (!box) continue;
      EffectPoint from;
      from.x = box->x();
      from.y = box->y();
      launchList.push_back(from);
    }
  slideBoxesOut();
}

void FightSkillPVPEnemySingleAction0::slideBoxesOut() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  std::vector<FightEnemyCardPtr> boxes;
  if (hub->enemyInfoView)
    for (const auto& box : hub->enemyInfoView->PvpPlayedMCArr)
      if (box) boxes.push_back(box);
  // With no box there is no tween whose completion could go on, so the flight step is called
  // directly.
  if (boxes.empty()) return runFlight();
  std::weak_ptr<FightSkillBaseAction> weak = weak_from_this();
  // The tweens share this count and only the last completion goes on: three boxes take 0.1, 0.15
  // and 0.2, and the first two completions return at 1 and 2.
  auto gone = std::make_shared<std::size_t>(0);
  const std::size_t n = boxes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& box = boxes[i];
    engine::TweenOptions options;
    options.onComplete = [weak, gone, n] {
      if (++*gone < n) return;
      auto self = std::static_pointer_cast<FightSkillPVPEnemySingleAction0>(weak.lock());
      auto scene = self ? self->fight_panel.lock() : nullptr;
      if (!self || !scene || self->ended()) return;
      if (scene->enemyInfoView) {
        scene->enemyInfoView->delPvpEnemyCardArr();
        if (auto counter = scene->enemyInfoView->enemyCardNum_panel)
          self->motions_.push_back(engine::TweenEngine::getInstance().to(
              counter.get(), kCounterMove, tw::values(tw::to(tw::y(counter), scene->enemyInfoView->cardNumPointY[0]))));
      }
      self->runFlight();
    };
    motions_.push_back(engine::TweenEngine::getInstance().to(box.get(), kBoxOutBase + kBoxOutStep * static_cast<double>(i),
                                                             tw::values(tw::to(tw::x(box), kBoxOutX), tw::to(tw::alpha(box), 0)),
                                                             options));
  }
}

void FightSkillPVPEnemySingleAction0::runFlight() {
  auto hub = fight_panel.lock();
  if (!hub || ended()) return;
  EffectPoint aim;
  aim.x = kAimX;
  aim.y = kAimY;
  attackEffect = std::make_shared<FightPVPESkillAttackEffect>(hub, launchList, aim);
  // No clip could be made (no box, four or more, or no row): the hit comes without a flight.
  playEffect(flightConns_, attackEffect, nullptr, [this] { runHit(); });
}

void FightSkillPVPEnemySingleAction0::runHit() {
  strikePlayer(harmEffect, hitIndex == 1 ? attackValue : chaseValue, [this] { hitEnded(); });
}

void FightSkillPVPEnemySingleAction0::hitEnded() {
  // Setting hitIndex to 2 selects chaseValue and rules out a third round.
  if (isChase && hitIndex == 1) {
    hitIndex = 2;
    return runFlight();
  }
  applyHpChange();
}

void FightSkillPVPEnemySingleAction0::applyHpChange() {
  auto hub = fight_panel.lock();
  if (!hub || !enemyObj) return endAction();
  // The sum is widened so that it cannot overflow, then held between 0 and tHp: hp 30 with a
  // change of -50 gives -20, stored as 0, and marks the death. The inner max keeps the upper bound
  // from falling below the lower one, which std::clamp requires.
  const long long hp = static_cast<long long>(enemyObj->hp) + myHpValue;
  enemyObj->hp = static_cast<int>(std::clamp<long long>(hp, 0, std::max(0, enemyObj->tHp)));
  if (enemyObj->hp <= 0) enemyObj->isDeath = true;
  if (hub->enemyInfoView) hub->enemyInfoView->getFightData(enemyObj);

  // Shown after every single attack, also for a change of 0.
  std::string text = "hp -";
  text += std::to_string(std::llabs(static_cast<long long>(myHpValue)));
  auto label = engine::TextField::create(160, 40, text, "Arial", 30, 0xFF0000);
  label->setBold(true);
  label->setHAlign(engine::HAlign::Center);
  label->setName("fightHp_label");
  label->setTouchable(false);
  const auto slot = enemyObj->imgContainer;
  const auto at = slot ? FightHitShow::pointOf(*hub, slot) : std::nullopt;
  const float cx = at ? at->x - 10 : 0, cy = at ? at->y - 5 : 0;
  label->setPosition(cx - label->width() / 2, cy - label->height() / 2);
  hub->addChild(label);
  hpLabel = label;
  std::weak_ptr<engine::TextField> weakLabel = label;
  std::weak_ptr<EnemyObject> weakEnemy = enemyObj;
  std::weak_ptr<engine::DisplayObject> weakSlot = slot;
  engine::TweenOptions options;
  // The pointers are weak because the action goes on to its end without waiting for the label; a
  // dead enemy's slot is hidden here only once the label has risen.
  options.onComplete = [weakLabel, weakEnemy, weakSlot] {
    if (auto l = weakLabel.lock()) l->removeFromParent(true);
    auto enemy = weakEnemy.lock();
    auto s = weakSlot.lock();
    if (enemy && s && enemy->isDeath) s->setVisible(false);
  };
  // The rise is not added to motions_, so destroying the action does not cut it short.
  auto rise =
      engine::TweenEngine::getInstance().to(label.get(), kLabelSeconds, tw::values(tw::to(tw::y(label), label->y() - kLabelRise)), std::move(options));
  FightHitShow::stopWithStage(*label, rise);
  endAction();
}

}  // namespace dorvane
