#include "application/model/fight/kinds/FightKindWanted.h"

namespace dorvane {

// Not built yet: a start of this kind parts the clouds again and sends nothing.
void FightKindWanted::registerKinds() {}

}  // namespace dorvane
