/*
 * Switches a story fight to automatic play through the shared endTurn.
 */
#include "application/controller/result/pve/FightAutoPveController.h"

namespace dorvane {

void FightAutoPveController::start(const Payload& data) { endTurn(data, "fightAutoPve", 1, Play::Automatic); }

}  // namespace dorvane
