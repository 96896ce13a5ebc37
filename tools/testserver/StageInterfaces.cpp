#include "tools/testserver/StageInterfaces.h"

namespace testserver {

void StageInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
