#include "application/view/fight/PVE/action/skill/skill8/FightSkillEnemyAction8.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillEnemyAction8::play() {
  auto hub = scene();
  auto next = guarded([this] { acceptAction(); });
  if (attackSid > 0 && skillIndex == 0) {
    // A monster that is not found shows nothing; its targets still play.
    if (auto enemy = skillkit::monster(*hub, attackSid)) skillkit::pulse(enemy->imgContainer, next);
    else next();
    return;
  }
  skillkit::nameLabel(hub, actionInfo->skillInfo, next);
}

void FightSkillEnemyAction8::acceptAction() {
  auto hub = scene();
  acceptTargets([hub](int sid, skillkit::Done done) {
    const auto entry = hub->shortIDToRealId(sid);
    if (!entry) return false;
    if (entry->type == 1) {
      auto card = skillkit::ownCard(*hub, sid);
      if (!card) return false;
      skillkit::hop(card->cardImg_Panel, done);
      return true;
    }
    if (entry->type == 2) {
      auto enemy = skillkit::monster(*hub, sid);
      if (!enemy) return false;
      skillkit::pulse(enemy->imgContainer, done);
      return true;
    }
    return false;
  });
}

}  // namespace dorvane
