// The classes of the story map.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerStoryMapClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
