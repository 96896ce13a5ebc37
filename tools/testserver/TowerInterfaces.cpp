#include "tools/testserver/TowerInterfaces.h"

namespace testserver {

void TowerInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
