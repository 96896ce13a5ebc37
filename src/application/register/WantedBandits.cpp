// The classes of the wanted poster and the bandits.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerWantedBanditsClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
