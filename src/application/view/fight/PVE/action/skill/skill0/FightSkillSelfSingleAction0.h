#pragma once
// The player's played cards strike one target: their clips fly at it (the cards fade from the
// table on the first flight), the hit clip plays on it, it shakes ±10 points under its number,
// and with a chase hit the flight and hit come again unless the first hit killed it. The HP
// change of the action goes to the player just before the end.
//
// What the scene lacks is skipped, never waited for: no played card or no flight row, no flight;
// no hit row, no hit clip; a target without its figure takes the damage without the shake.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "engine/anim/Animation.h"
#include "application/view/fight/PVE/effect/FightSkillAttackEffect.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightSkillSelfSingleAction0 : public FightSkillBaseAction {
 public:
  static constexpr double kMove = 0.1;
  static constexpr float kShake = 10;
  static constexpr double kCardFade = 0.2;
  static constexpr int kNumberPitch = 16;

  using FightSkillBaseAction::FightSkillBaseAction;
  ~FightSkillSelfSingleAction0() override;

  void startAction() override;
  void delEvent() override;

  bool isFirst = true;
  int hitIndex = 1;
  bool isChase = false;
  std::vector<std::string> attackValue, chaseValue;
  int myHpValue = 0;
  EnemyPtr enemyObj;
  std::vector<EffectPoint> launchList;
  std::optional<EffectPoint> acceptObj;
  std::shared_ptr<FightSkillAttackEffect> attackEffect;
  std::shared_ptr<FightSkillHarmEffect> harmEffect;

 private:
  void runFlight();
  void fadePlayedCards();
  void runHit();
  void strike();
  void afterStrike();
  void finish();

  std::vector<engine::Connection> flightConns_, hitConns_;
  // What the action moves, stopped if it is dropped mid-way.
  std::vector<std::weak_ptr<engine::Animation>> motions_;
};

}  // namespace dorvane
