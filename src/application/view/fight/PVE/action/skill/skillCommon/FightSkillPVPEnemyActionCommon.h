#pragma once
// A common skill of the opposing side: a card's first step holds its revealed box a moment;
// otherwise the skill's name rises, then the targets bounce (revealed boxes) or pulse (monsters)
// together, each with the value word.

#include "application/view/fight/PVE/action/skill/FightSkillKit.h"

namespace dorvane {

class FightSkillPVPEnemyActionCommon : public FightSkillSideAction {
 public:
  using FightSkillSideAction::FightSkillSideAction;

 protected:
  void play() override;

 private:
  void skillNameAction();
  void acceptAction();
};

}  // namespace dorvane
