// The classes of the fight dispatcher, the loading clouds and the result popup.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"
#include "application/view/fight/PVE/components/FightResultView.h"

namespace dorvane {

void registerFightIntakeClasses(RegisterClass& r) {
  r.add("application.view.fight.PVE.components", "FightResultView", RegisterClass::made<FightResultView>());
}

}  // namespace dorvane
