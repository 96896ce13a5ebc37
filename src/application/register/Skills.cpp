// The classes of the skill playback.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"
#include "application/view/fight/PVE/action/skill/skill8/FightSkillAction8.h"

namespace dorvane {

// Registers one factory, for FightSkillAction8, under the same package and name pattern that
// SkillFamily.cpp uses for its numbered dispatchers; an action is made only when that factory is
// called.
void registerSkillsClasses(RegisterClass& r) {
  r.addSkillAction("application.view.fight.PVE.action.skill.skill8", "FightSkillAction8",
                   [](std::weak_ptr<FightSceneView> scene, std::shared_ptr<FightActionObject> action,
                      std::function<void()> next) {
                     return std::make_shared<FightSkillAction8>(std::move(scene), std::move(action), std::move(next));
                   });
}

}  // namespace dorvane
