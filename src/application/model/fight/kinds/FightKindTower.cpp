#include "application/model/fight/kinds/FightKindTower.h"

namespace dorvane {

// Not built yet: a start of this kind parts the clouds again and sends nothing.
void FightKindTower::registerKinds() {}

}  // namespace dorvane
