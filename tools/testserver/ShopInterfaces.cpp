#include "tools/testserver/ShopInterfaces.h"

namespace testserver {

void ShopInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
