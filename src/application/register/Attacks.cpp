// The classes of the default attack.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerAttacksClasses(RegisterClass& r) {
  // Held by name until its action is built: building it gives nothing yet.
  r.addSkillAction("application.view.fight.PVE.action.skill.skill0", "FightSkillAction0", nullptr);
}

}  // namespace dorvane
