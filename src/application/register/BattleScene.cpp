// The classes of the battle scene and its views.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerBattleSceneClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
