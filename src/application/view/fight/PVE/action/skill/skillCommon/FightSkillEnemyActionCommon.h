#pragma once
// A monster's common skill: nothing beyond the banner; it ends inside startAction.

#include "application/view/fight/PVE/action/skill/FightSkillKit.h"

namespace dorvane {

class FightSkillEnemyActionCommon : public FightSkillSideAction {
 public:
  using FightSkillSideAction::FightSkillSideAction;

 protected:
  void play() override { endAction(); }
};

}  // namespace dorvane
