#include "application/model/fight/kinds/FightKindArena.h"

namespace dorvane {

// Not built yet: a start of this kind parts the clouds again and sends nothing.
void FightKindArena::registerKinds() {}

}  // namespace dorvane
