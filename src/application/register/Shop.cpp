// The classes of the shop.

#include "application/register/FeatureClasses.h"

#include "application/RegisterClass.h"

namespace dorvane {

void registerShopClasses(RegisterClass& /*r*/) {}

}  // namespace dorvane
