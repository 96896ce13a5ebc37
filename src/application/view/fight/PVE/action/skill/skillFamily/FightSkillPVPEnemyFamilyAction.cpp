/*
 * Shows the opposing player's skill in two steps: boxOrSkillName first, then its guarded callback
 * starts the target step.
 */
#include "application/view/fight/PVE/action/skill/skillFamily/FightSkillPVPEnemyFamilyAction.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillPVPEnemyFamilyAction::play() { boxOrSkillName(guarded([this] { acceptAction(); })); }

bool FightSkillPVPEnemyFamilyAction::acceptTarget(int sid, int recordType, skillkit::Done done) {
  auto hub = scene();
  if (recordType == 3) {
    auto box = skillkit::revealedBox(*hub, sid);
    if (!box) return false;
    // The word joins the panel, so the box's own x and y serve without placeInScene, unlike a
    // monster's word on the scene.
    word(hub->enemyInfo_panel, box->x(), box->y());
    skillkit::hop(box, std::move(done));
    return true;
  }
  if (recordType == 2) return monsterTarget(sid, std::move(done));
  // The player's own cards are not shown under the opponent's skill.
  return false;
}

}  // namespace dorvane
