/*
 * Builds the payment SDK's argument list, which is positional, so order matters.
 */
#include "application/controller/result/downjoy/UserDownJoyOrderController.h"

namespace dorvane {

void UserDownJoyOrderController::pay(const Order& order, const std::string& host) {
  sdkPay(kCode, json::array({cents(order.money), order.payName, infoA(order, host)}));
}

}  // namespace dorvane
