/*
 * Hands a played story turn to the shared playTurn.
 */
#include "application/controller/result/pve/FightFightPveController.h"

namespace dorvane {

void FightFightPveController::start(const Payload& data) { playTurn(data, "fightPve", 1); }

}  // namespace dorvane
