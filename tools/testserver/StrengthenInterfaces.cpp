#include "tools/testserver/StrengthenInterfaces.h"

namespace testserver {

void StrengthenInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
