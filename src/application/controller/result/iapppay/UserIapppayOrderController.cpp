/*
 * Turns an order into the argument list for the iapppay payment.
 */
#include "application/controller/result/iapppay/UserIapppayOrderController.h"

#include "application/model/RechangeProxy.h"

namespace dorvane {

void UserIapppayOrderController::pay(const Order& order, const std::string& host) {
  // Index 0 becomes product number 1; an index of -1 becomes 0 and is refused below.
  const int number = RechangeProxy::getInstance().getRechangeIndex(order.payId) + 1;
  if (number <= 0) {
    cannotPay("the product is not in the recharge table");
    return;
  }
  sdkPay(kCode, json::array({number, cents(order.money), order.orderId, infoC(order, host)}));
}

}  // namespace dorvane
