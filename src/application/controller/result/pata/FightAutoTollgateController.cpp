/*
 * Ends a tower turn through the shared endTurn, asking for automatic play.
 */
#include "application/controller/result/pata/FightAutoTollgateController.h"

namespace dorvane {

void FightAutoTollgateController::start(const Payload& data) {
  endTurn(data, "fightAutoTollgate", 10, Play::Automatic);
}

}  // namespace dorvane
