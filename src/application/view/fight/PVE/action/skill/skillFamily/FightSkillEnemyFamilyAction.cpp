/*
 * Shows who acts through monsterOrSkillName, whose guarded callback starts the target step;
 * acceptTarget then answers for own cards (1) and monsters (2) and refuses other record types.
 */
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillEnemyFamilyAction.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillEnemyFamilyAction::play() { monsterOrSkillName(guarded([this] { acceptAction(); })); }

bool FightSkillEnemyFamilyAction::acceptTarget(int sid, int recordType, skillkit::Done done) {
  // The false leaves the card's attack figure as it is.
  if (recordType == 1) return ownCardTarget(sid, std::move(done), false);
  if (recordType == 2) return monsterTarget(sid, std::move(done));
  return false;
}

}  // namespace dorvane
