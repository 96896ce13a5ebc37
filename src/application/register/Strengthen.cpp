// The classes of strengthening.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerStrengthenClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
