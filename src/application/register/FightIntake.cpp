// The classes of the fight dispatcher, the loading clouds and the result popup.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"
#include "application/view/fight/FightSceneManager.h"
#include "application/view/fight/PVE/components/FightResultView.h"

namespace dorvane {

void registerFightIntakeClasses(RegisterClass& r) {
  // Stands in for the battle until its scene is built: it parts the clouds and shows the result.
  r.add("application.view.fight", "FightSceneManager", RegisterClass::made<FightSceneManager>());
  r.add("application.view.fight.PVE.components", "FightResultView", RegisterClass::made<FightResultView>());
}

}  // namespace dorvane
