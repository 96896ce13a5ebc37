/*
 * Builds the payment arguments for code 11, where position alone tells them apart.
 */
#include "application/controller/result/uc/UserUcOrderController.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"

namespace dorvane {

void UserUcOrderController::pay(const Order& order, const std::string& host) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Without a user the name is empty and the level is "0".
  sdkPay(kCode, json::array({order.money, std::to_string(order.uId), user ? user->uName : std::string(),
                             std::to_string(user ? user->level() : 0), infoA(order, host)}));
}

}  // namespace dorvane
