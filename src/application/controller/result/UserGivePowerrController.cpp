/*
 * Supplies the interface name and the giving text to the shared sendPower.
 */
#include "application/controller/result/UserGivePowerrController.h"

namespace dorvane {

void UserGivePowerrController::start(const Payload& data) { sendPower(data, kInterface, "你赠送了《", "》\n一点体力"); }

}  // namespace dorvane
