#pragma once
// Plays every skill type that has no actions of its own (all but 0 and 8), by the actor's side.

#include "application/view/fight/PVE/action/skill/FightSkillSideDispatcher.h"
#include "application/view/fight/PVE/action/skill/skillCommon/FightSkillEnemyActionCommon.h"
#include "application/view/fight/PVE/action/skill/skillCommon/FightSkillPVPEnemyActionCommon.h"
#include "application/view/fight/PVE/action/skill/skillCommon/FightSkillSelfActionCommon.h"

namespace dorvane {

class FightSkillActionCommon
    : public FightSkillSideDispatcher<FightSkillPVPEnemyActionCommon, FightSkillSelfActionCommon,
                                      FightSkillEnemyActionCommon> {
 public:
  using FightSkillSideDispatcher::FightSkillSideDispatcher;
};

}  // namespace dorvane
