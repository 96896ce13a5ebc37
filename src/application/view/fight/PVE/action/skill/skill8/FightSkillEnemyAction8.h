#pragma once
// Skill 8 of a monster: at its first step the monster pulses, at a later one the skill's name
// rises; then the player's cards among the targets hop and the monsters pulse, together.

#include "application/view/fight/PVE/action/skill/FightSkillKit.h"

namespace dorvane {

class FightSkillEnemyAction8 : public FightSkillSideAction {
 public:
  using FightSkillSideAction::FightSkillSideAction;

 protected:
  void play() override;

 private:
  void acceptAction();
};

}  // namespace dorvane
