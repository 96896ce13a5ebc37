#include "tools/testserver/StoryMapInterfaces.h"

namespace testserver {

void StoryMapInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
