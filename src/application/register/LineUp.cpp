// The classes of the line-up.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerLineUpClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
