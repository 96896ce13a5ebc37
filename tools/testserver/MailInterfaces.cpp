#include "tools/testserver/MailInterfaces.h"

namespace testserver {

void MailInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
