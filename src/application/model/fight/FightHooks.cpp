/*
 * The start-up call defined here has an empty body and changes nothing.
 */
#include "application/model/fight/FightHooks.h"

namespace dorvane {

void connectFightHooks() {}

}  // namespace dorvane
