#include "tools/testserver/ArenaInterfaces.h"

namespace testserver {

void ArenaInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
