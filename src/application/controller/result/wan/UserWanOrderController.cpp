/*
 * Builds four positional arguments for code 8; host also goes into the infoA call.
 */
#include "application/controller/result/wan/UserWanOrderController.h"

namespace dorvane {

void UserWanOrderController::pay(const Order& order, const std::string& host) {
  sdkPay(kCode, json::array({order.payName, wholeYuan(order.money), infoA(order, host), host}));
}

}  // namespace dorvane
