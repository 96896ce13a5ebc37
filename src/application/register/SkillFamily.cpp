// The classes of the per-skill actions.

#include "application/register/FeatureClasses.h"

#include <string>

#include "application/RegisterClass.h"

namespace dorvane {

void registerSkillFamilyClasses(RegisterClass& r) {
  // Held by name until their actions are built: building one gives nothing yet.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15})
    r.addSkillAction("application.view.fight.PVE.action.skill.skill" + std::to_string(n),
                     "FightSkillAction" + std::to_string(n), nullptr);
}

}  // namespace dorvane
