/*
 * Ends a tower turn through endTurn, naming no play mode.
 */
#include "application/controller/result/pata/FightEndTollgateController.h"

namespace dorvane {

void FightEndTollgateController::start(const Payload& data) {
  endTurn(data, "fightEndTollgate", 10);
}

}  // namespace dorvane
