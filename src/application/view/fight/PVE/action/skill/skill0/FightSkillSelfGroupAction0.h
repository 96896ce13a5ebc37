#pragma once
// The player's played cards strike every standing monster at once: the clips fly to one aim
// point (the cards fade from the table), a hit clip plays on each monster, then the monsters
// shake ±6 points one after another under their numbers; with a chase hit the strike comes again
// unless every monster is down. The HP change of the action goes to the player just before the
// end.
//
// What the scene lacks is skipped, never waited for: no played card or no flight row, no flight;
// no hit row (or every monster at 0 HP), no hit clips; no standing monster, nothing to strike.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/fight/PVE/effect/FightSkillAttackEffect.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillStrikeAction0.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightSkillSelfGroupAction0 : public FightSkillStrikeAction0 {
 public:
  static constexpr float kAimX = 385;
  static constexpr float kAimY = 300;
  static constexpr float kShake = 6;
  static constexpr int kNumberPitch = 18;

  using FightSkillStrikeAction0::FightSkillStrikeAction0;

  void startAction() override;

  std::vector<EnemyPtr> enemyList;
  std::vector<EffectPoint> attackArr;
  std::optional<EffectPoint> acceptObj;
  int chaseIndex = 1;
  bool isAcceptEffect = false;
  std::size_t acceptHPIndex = 0;
  std::vector<std::string> attackValue, chaseValue;
  std::shared_ptr<FightSkillAttackEffect> attackEffect;
  std::vector<std::shared_ptr<FightSkillHarmEffect>> harmEffects;

 private:
  void runLaunchEffect();
  void runHits();
  void showHit(std::size_t k);
  void completeHarmAction();
};

}  // namespace dorvane
