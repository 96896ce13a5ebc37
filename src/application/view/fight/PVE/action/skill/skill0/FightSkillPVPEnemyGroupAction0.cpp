/*
 * Replaces the inherited last step with finish(), leaving enemyObj's HP unchanged.
 */
#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemyGroupAction0.h"

namespace dorvane {

void FightSkillPVPEnemyGroupAction0::applyHpChange() { finish(); }

}  // namespace dorvane
