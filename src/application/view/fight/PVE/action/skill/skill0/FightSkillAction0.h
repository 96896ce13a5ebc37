#pragma once
// The default attack's dispatcher: it picks the side action by the actor's side and the
// single-or-group flag, hands it its own end, and starts it.

#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"

namespace dorvane {

class FightSkillAction0 : public FightSkillBaseAction {
 public:
  using FightSkillBaseAction::FightSkillBaseAction;
  void startAction() override { dispatchSide(0); }
};

}  // namespace dorvane
