#include "application/model/fight/kinds/FightKindEscort.h"

namespace dorvane {

// Not built yet: a start of this kind parts the clouds again and sends nothing.
void FightKindEscort::registerKinds() {}

}  // namespace dorvane
