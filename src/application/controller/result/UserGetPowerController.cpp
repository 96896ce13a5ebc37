/*
 * Supplies the interface name and the collecting text to the shared sendPower.
 */
#include "application/controller/result/UserGetPowerController.h"

namespace dorvane {

void UserGetPowerController::start(const Payload& data) { sendPower(data, kInterface, "你领取了《", "》\n赠送的一点体力"); }

}  // namespace dorvane
