/*
 * Hands a played tower turn to the shared playTurn.
 */
#include "application/controller/result/pata/FightTollgateController.h"

namespace dorvane {

void FightTollgateController::start(const Payload& data) {
  playTurn(data, "fightTollgate", 10);
}

}  // namespace dorvane
