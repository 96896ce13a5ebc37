#pragma once
// A monster strikes the player: its figure pulses, the hit clip plays on the player's side (the
// screen shakes when the setting is on) and the player's HP falls by the hit; a chase hit pulses
// and strikes again. The HP change of the action goes to the player just before the end.
//
// An attacker that cannot be found, or has no figure, does not pulse; the hit still lands.

#include <memory>
#include <vector>

#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillStrikeAction0.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightSkillEnemyAction0 : public FightSkillStrikeAction0 {
 public:
  static constexpr double kPulse = 0.05;
  static constexpr float kPulseGrowth = 0.3f;

  using FightSkillStrikeAction0::FightSkillStrikeAction0;

  void startAction() override;

  int hitIndex = 1;
  int attackValue = 0;
  int chaseValue = 0;
  EnemyPtr enemyObj;
  std::shared_ptr<FightSkillHarmEffect> harmEffect;

 private:
  void pulse();
  void runHit();
  void hitEnded();
};

}  // namespace dorvane
