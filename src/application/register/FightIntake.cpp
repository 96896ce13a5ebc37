// The classes of the fight dispatcher, the loading clouds and the result popup.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerFightIntakeClasses(RegisterClass& r) {
  // Stand-ins until their screens are built.
  r.addEmptyHost("application.view.fight", "FightSceneManager", true);
  r.addEmptyHost("application.view.fight.PVE.components", "FightResultView");
}

}  // namespace dorvane
