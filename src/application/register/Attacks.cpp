// The classes of the default attack: its dispatcher and the side actions it builds by name.

#include "application/register/FeatureClasses.h"

#include <memory>

#include "application/RegisterClass.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillEnemyAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemyGroupAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillPVPEnemySingleAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillSelfGroupAction0.h"
#include "application/view/fight/PVE/action/skill/skill0/FightSkillSelfSingleAction0.h"

namespace dorvane {

namespace {

// Fills the skill action registry of RegisterClass with the six classes of the skill0 package,
// each under its package and class name. The action template turns a class into a factory; the
// registry is given the factory, and an action comes into being only when that factory is called
// with a scene, a record and an end callback. Registration itself builds no action.
template <typename T>
RegisterClass::SkillActionFactory action() {
  // The declared return type turns the shared pointer to T into one to the base class, so T must
  // derive from FightSkillBaseAction and take these three arguments.
  return [](std::weak_ptr<FightSceneView> scene, std::shared_ptr<FightActionObject> record,
            std::function<void()> end) -> std::shared_ptr<FightSkillBaseAction> {
    return std::make_shared<T>(std::move(scene), std::move(record), std::move(end));
  };
}

}  // namespace

void registerAttacksClasses(RegisterClass& r) {
  const std::string package = "application.view.fight.PVE.action.skill.skill0";
  r.addSkillAction(package, "FightSkillAction0", action<FightSkillAction0>());
  r.addSkillAction(package, "FightSkillSelfSingleAction0", action<FightSkillSelfSingleAction0>());
  r.addSkillAction(package, "FightSkillSelfGroupAction0", action<FightSkillSelfGroupAction0>());
  r.addSkillAction(package, "FightSkillEnemyAction0", action<FightSkillEnemyAction0>());
  r.addSkillAction(package, "FightSkillPVPEnemySingleAction0", action<FightSkillPVPEnemySingleAction0>());
  r.addSkillAction(package, "FightSkillPVPEnemyGroupAction0", action<FightSkillPVPEnemyGroupAction0>());
}

}  // namespace dorvane
