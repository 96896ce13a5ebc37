/*
 * Gathers the order, the player's data and the server area's name into the argument list for the
 * Xiaomi payment.
 */
#include "application/controller/result/miuisdk/UserMiuiOrderController.h"

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ServerProxy.h"

namespace dorvane {

void UserMiuiOrderController::pay(const Order& order, const std::string& host) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  auto area = ServerProxy::getInstance().getServerItem(GameConfig::getInstance().areaid);
  // The arguments are told apart by position alone, so their order must stay. Without a user the
  // three numbers go as "0" and the name as empty text.
  sdkPay(kCode, json::array({order.orderId, infoC(order, host), wholeYuan(order.money),
                             std::to_string(user ? user->money2 : 0), std::to_string(user ? user->rank() : 0),
                             std::to_string(user ? user->level() : 0), "无", user ? user->uName : std::string(),
                             std::to_string(order.uId), area ? area->sName : std::string()}));
}

}  // namespace dorvane
