/*
 * Looks the product up in the recharge table and starts the SDK payment with that row, or reports
 * the error and pays nothing.
 */
#include "application/controller/result/snail/UserSnailOrderController.h"

#include "application/model/RechangeProxy.h"

namespace dorvane {

void UserSnailOrderController::pay(const Order& order, const std::string& host) {
  auto row = RechangeProxy::getInstance().getRechangeItem(order.payId);
  if (!row) {
    cannotPay("the product is not in the recharge table");
    return;
  }
  // The arguments are positional, with the product id passed as text.
  sdkPay(kCode, json::array({infoA(order, host), std::to_string(row->payId), row->payName, row->money, row->description}));
}

}  // namespace dorvane
