#pragma once
// A common skill of the player's side: the casting card holds still a moment; the targets and the
// value are not shown, and no figure changes.

#include "application/view/fight/PVE/action/skill/FightSkillKit.h"

namespace dorvane {

class FightSkillSelfActionCommon : public FightSkillSideAction {
 public:
  using FightSkillSideAction::FightSkillSideAction;

 protected:
  void play() override;
};

}  // namespace dorvane
