/*
 * Builds three positional arguments for code 2, with the price passed on unchanged.
 */
#include "application/controller/result/wdjsdk/UserWdjOrderController.h"

namespace dorvane {

void UserWdjOrderController::pay(const Order& order, const std::string& host) {
  sdkPay(kCode, json::array({order.payName, order.money, infoB(order, host)}));
}

}  // namespace dorvane
