/*
 * Turns an order into the payment SDK's argument list, which is positional, so order matters.
 */
#include "application/controller/result/baidu/UserBaiDuOrderController.h"

namespace dorvane {

void UserBaiDuOrderController::pay(const Order& order, const std::string& host) {
  sdkPay(kCode, json::array({wholeYuan(order.money), 10, "元宝", order.orderId, infoA(order, host)}));
}

}  // namespace dorvane
