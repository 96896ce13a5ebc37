#include "application/view/fight/PVE/action/skill/skillCommon/FightSkillPVPEnemyActionCommon.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillPVPEnemyActionCommon::play() {
  if (attackSid > 0 && skillIndex == 0) {
    auto hub = scene();
    auto box = skillkit::revealedBox(*hub, attackSid);
    // A box already sent away holds nothing, but the pause stays, so the action ends.
    skillkit::hold(box, skillkit::kHold, guarded([this] { endAction(); }));
    return;
  }
  skillNameAction();
}

void FightSkillPVPEnemyActionCommon::skillNameAction() {
  skillkit::nameLabel(scene(), actionInfo->skillInfo, guarded([this] { acceptAction(); }));
}

void FightSkillPVPEnemyActionCommon::acceptAction() {
  auto hub = scene();
  acceptTargetsByType([this, hub](int sid, int recordType, skillkit::Done done) {
    if (recordType == 3) {
      auto box = skillkit::revealedBox(*hub, sid);
      if (!box) return false;
      skillkit::hop(box, done);
      skillkit::showValueWord(hub->enemyInfo_panel, skillValue, box->x(), box->y());
      return true;
    }
    if (recordType == 2) {
      auto enemy = skillkit::monster(*hub, sid);
      if (!enemy) return false;
      skillkit::pulse(enemy->imgContainer, done);
      const engine::Point at = skillkit::placeInScene(*hub, enemy->imgContainer);
      skillkit::showValueWord(hub, skillValue, at.x, at.y);
      return true;
    }
    // The player's own cards are not shown under the opponent's skill.
    return false;
  });
}

}  // namespace dorvane
