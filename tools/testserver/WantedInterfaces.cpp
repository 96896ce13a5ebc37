#include "tools/testserver/WantedInterfaces.h"

namespace testserver {

void WantedInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
