// The classes of the athletics hub.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerAthleticsClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
