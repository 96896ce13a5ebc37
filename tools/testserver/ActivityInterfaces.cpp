#include "tools/testserver/ActivityInterfaces.h"

namespace testserver {

void ActivityInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
