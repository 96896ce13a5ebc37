#include "tools/testserver/PaymentInterfaces.h"

namespace testserver {

void PaymentInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
