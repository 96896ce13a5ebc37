// The classes of the battle scene and its views.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"
#include "application/view/fight/FightSceneManager.h"

namespace dorvane {

void registerBattleSceneClasses(RegisterClass& r) {
  r.add("application.view.fight", "FightSceneManager", RegisterClass::made<FightSceneManager>());
}

}  // namespace dorvane
