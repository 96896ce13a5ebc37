#pragma once
// A monster's side of the family: the monster pulses, or the skill's name rises; then the
// player's cards hop and the monsters pulse, with the words of the value types.

#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamilySideAction.h"

namespace dorvane {

class FightSkillEnemyFamilyAction : public FightSkillFamilySideAction {
 public:
  using FightSkillFamilySideAction::FightSkillFamilySideAction;

 protected:
  void play() override;
  bool acceptTarget(int sid, int recordType, skillkit::Done done) override;
};

}  // namespace dorvane
