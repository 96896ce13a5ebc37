// The classes of the skill playback.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerSkillsClasses(RegisterClass& r) {
  // Held by name until its action is built: building it gives nothing yet.
  r.addSkillAction("application.view.fight.PVE.action.skill.skill8", "FightSkillAction8", nullptr);
}

}  // namespace dorvane
