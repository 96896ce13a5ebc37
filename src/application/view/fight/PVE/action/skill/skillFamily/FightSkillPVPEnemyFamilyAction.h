#pragma once
// The opposing player's side of the family: the revealed box hops, or the skill's name rises;
// then the boxes hop (words on the opponent panel) and the monsters pulse (words on the scene).

#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillFamilySideAction.h"

namespace dorvane {

class FightSkillPVPEnemyFamilyAction : public FightSkillFamilySideAction {
 public:
  using FightSkillFamilySideAction::FightSkillFamilySideAction;

 protected:
  void play() override;
  bool acceptTarget(int sid, int recordType, skillkit::Done done) override;
};

}  // namespace dorvane
