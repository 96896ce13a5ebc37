// The classes of the fight reports and the escort.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerReportsEscortClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
