#include "application/model/fight/kinds/FightKindStage.h"

namespace dorvane {

// Not built yet: a start of this kind parts the clouds again and sends nothing.
void FightKindStage::registerKinds() {}

}  // namespace dorvane
