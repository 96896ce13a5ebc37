/*
 * Plays the opening through monsterOrSkillName() and then animates the targets by record type, 1
 * being an own card and 2 a monster.
 */
#include "application/view/fight/PVE/action/skill/skill8/FightSkillEnemyAction8.h"

#include "application/view/fight/FightSceneView.h"

namespace dorvane {

void FightSkillEnemyAction8::play() { monsterOrSkillName(guarded([this] { acceptAction(); })); }

void FightSkillEnemyAction8::acceptAction() {
  auto hub = scene();
  // For an own card, true is returned only once done has been handed to an animation.
  acceptTargetsByType([hub](int sid, int recordType, skillkit::Done done) {
    if (recordType == 1) {
      auto card = skillkit::ownCard(*hub, sid);
      if (!card) return false;
      skillkit::hop(card->cardImg_Panel, done);
      return true;
    }
    if (recordType == 2) return skillkit::pulseMonster(*hub, sid, std::move(done));
    return false;
  });
}

}  // namespace dorvane
