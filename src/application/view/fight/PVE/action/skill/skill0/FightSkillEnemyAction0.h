#pragma once
// A monster strikes the player: its figure pulses, the hit clip plays on the player's side (the
// screen shakes when the setting is on) and the player's HP falls by the hit; a chase hit pulses
// and strikes again. The HP change of the action goes to the player just before the end.
//
// An attacker that cannot be found, or has no figure, does not pulse; the hit still lands.

#include <memory>
#include <vector>

#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "engine/anim/Animation.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightSkillEnemyAction0 : public FightSkillBaseAction {
 public:
  static constexpr double kPulse = 0.05;
  static constexpr float kPulseGrowth = 0.3f;
  static constexpr float kHitY = 700;
  static constexpr double kShakeSeconds = 0.3;

  using FightSkillBaseAction::FightSkillBaseAction;
  ~FightSkillEnemyAction0() override;

  void startAction() override;
  void delEvent() override;

  int hitIndex = 1;
  bool isChase = false;
  int attackValue = 0;
  int chaseValue = 0;
  int myHpValue = 0;
  EnemyPtr enemyObj;
  std::shared_ptr<FightSkillHarmEffect> harmEffect;

 private:
  void pulse();
  void runHit();
  void hitEnded();
  void finish();

  std::vector<engine::Connection> hitConns_;
  // What the action moves, stopped if it is dropped mid-way.
  std::vector<std::weak_ptr<engine::Animation>> motions_;
};

}  // namespace dorvane
