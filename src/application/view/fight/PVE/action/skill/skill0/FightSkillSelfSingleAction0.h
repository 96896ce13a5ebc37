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

#include "application/view/fight/PVE/effect/FightSkillAttackEffect.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillStrikeAction0.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightSkillSelfSingleAction0 : public FightSkillStrikeAction0 {
 public:
  static constexpr float kShake = 10;
  static constexpr int kNumberPitch = 16;

  using FightSkillStrikeAction0::FightSkillStrikeAction0;

  void startAction() override;

  bool isFirst = true;
  int hitIndex = 1;
  std::vector<std::string> attackValue, chaseValue;
  EnemyPtr enemyObj;
  std::vector<EffectPoint> launchList;
  std::optional<EffectPoint> acceptObj;
  std::shared_ptr<FightSkillAttackEffect> attackEffect;
  std::shared_ptr<FightSkillHarmEffect> harmEffect;

 private:
  void runFlight();
  void runHit();
  void strike();
  void afterStrike();
};

}  // namespace dorvane
