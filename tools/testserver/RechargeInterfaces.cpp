#include "tools/testserver/RechargeInterfaces.h"

namespace testserver {

void RechargeInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
