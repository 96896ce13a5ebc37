/*
 * Ends a story turn through endTurn, naming no play mode.
 */
#include "application/controller/result/pve/FightFightEndPveController.h"

namespace dorvane {

void FightFightEndPveController::start(const Payload& data) {
  endTurn(data, "fightEndPve", 1);
}

}  // namespace dorvane
