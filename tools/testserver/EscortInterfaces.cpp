#include "tools/testserver/EscortInterfaces.h"

namespace testserver {

void EscortInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
