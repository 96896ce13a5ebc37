#include "tools/testserver/SigninInterfaces.h"

namespace testserver {

void SigninInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
