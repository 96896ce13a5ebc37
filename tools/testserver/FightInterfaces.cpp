/*
 * Registers nothing: addTo leaves the table as it was given.
 */
#include "tools/testserver/FightInterfaces.h"

namespace testserver {

void FightInterfaces::addTo(InterfaceTable&) {}

}  // namespace testserver
