#pragma once
// The opposing player's group default attack: as the single one, except that the action's HP
// change goes to the player and no label shows.

#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemySingleAction0.h"

namespace dorvane {

class FightSkillPVPEnemyGroupAction0 : public FightSkillPVPEnemySingleAction0 {
 public:
  using FightSkillPVPEnemySingleAction0::FightSkillPVPEnemySingleAction0;

 protected:
  void applyHpChange() override;
};

}  // namespace dorvane
