#include "tools/testserver/TeamInterfaces.h"

namespace testserver {

void TeamInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
