#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillEnemyFamilyAction.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillEnemyFamilyAction::play() {
  auto hub = scene();
  auto next = guarded([this] { acceptAction(); });
  if (attackSid > 0 && skillIndex == 0) {
    // A monster not on the field shows nothing; its targets still play.
    if (auto enemy = skillkit::monster(*hub, attackSid)) skillkit::pulse(enemy->imgContainer, next);
    else next();
    return;
  }
  skillkit::nameLabel(hub, actionInfo->skillInfo, next);
}

bool FightSkillEnemyFamilyAction::acceptTarget(int sid, int recordType, skillkit::Done done) {
  if (recordType == 1) return ownCardTarget(sid, std::move(done), false);
  if (recordType == 2) return monsterTarget(sid, std::move(done));
  return false;
}

}  // namespace dorvane
