// The classes of the distribution channels.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerChannelsClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
