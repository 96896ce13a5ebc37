#pragma once
// The dispatcher of skill type 8, built by its class name for every action of that type.

#include "application/view/fight/PVE/action/skill/FightSkillSideDispatcher.h"
#include "application/view/fight/PVE/action/skill/skill8/FightSkillEnemyAction8.h"
#include "application/view/fight/PVE/action/skill/skill8/FightSkillPVPEnemyAction8.h"
#include "application/view/fight/PVE/action/skill/skill8/FightSkillSelfAction8.h"

namespace dorvane {

class FightSkillAction8
    : public FightSkillSideDispatcher<FightSkillPVPEnemyAction8, FightSkillSelfAction8, FightSkillEnemyAction8> {
 public:
  using FightSkillSideDispatcher::FightSkillSideDispatcher;
};

}  // namespace dorvane
