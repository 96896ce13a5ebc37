#pragma once
// The opposing player strikes the player with the cards it played this turn: the revealed boxes
// slide out and go, the card counter moves up, the opponent's clips fly at the player's side, the
// hit clip plays there (the screen shakes when the setting is on) and the player's HP falls; a
// chase hit flies and strikes again. The single form gives the action's HP change to the
// opponent under a red "hp -" label; the group form gives it to the player.
//
// No revealed box, or no flight row, means no flight; the hit still lands.

#include <memory>
#include <vector>

#include "application/view/fight/PVE/effect/FightPVPESkillAttackEffect.h"
#include "application/view/fight/PVE/effect/FightSkillHarmEffect.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillStrikeAction0.h"
#include "application/vo/object/EnemyObject.h"

namespace dorvane {

class FightSkillPVPEnemySingleAction0 : public FightSkillStrikeAction0 {
 public:
  static constexpr float kAimX = 328;
  static constexpr float kAimY = 620;
  static constexpr float kBoxOutX = -112;
  static constexpr double kBoxOutBase = 0.1;
  static constexpr double kBoxOutStep = 0.05;
  static constexpr double kCounterMove = 0.2;
  static constexpr float kLabelRise = 50;
  static constexpr double kLabelSeconds = 0.2;

  using FightSkillStrikeAction0::FightSkillStrikeAction0;

  void startAction() override;

  int hitIndex = 1;
  int attackValue = 0;
  int chaseValue = 0;
  EnemyPtr enemyObj;
  std::vector<EffectPoint> launchList;
  std::shared_ptr<FightPVPESkillAttackEffect> attackEffect;
  std::shared_ptr<FightSkillHarmEffect> harmEffect;
  // The "hp -" label of the single form, while it rises.
  engine::DisplayObjectPtr hpLabel;

 protected:
  // The last step: the single form's HP change goes to the opponent.
  virtual void applyHpChange();

 private:
  void slideBoxesOut();
  void runFlight();
  void runHit();
  void hitEnded();
};

}  // namespace dorvane
