/*
 * Asks the server for an order and, when the reply brings an order id, hands the order to the
 * subclass's payment. start() fills order_ from the caller's data and sends it; ordered() adds the
 * id and, where needsHost() says so, looks up the chosen area's host, then calls pay(). The info
 * and amount helpers are static and work only on their arguments.
 */
#include "application/controller/result/ChannelOrderController.h"

#include <cmath>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ServerProxy.h"
#include "application/platform/ChannelTable.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"
#include "engine/web/WebUrl.h"

namespace dorvane {

void ChannelOrderController::start(const Payload& data) {
  const json& in = data.plain();
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Reset first so that no order id from an earlier purchase is left over.
  order_ = Order{};
  order_.uId = user ? user->uId : 0;
  order_.payId = engine::readInt(in, "payId");
  order_.money = engine::readDouble(in, "money");
  order_.payName = engine::readString(in, "payName");

  beginSend();
  sendObject["uId"] = order_.uId;
  sendObject["sId"] = order_.payId;
  if (sendsPayName()) sendObject["payName"] = order_.payName;
  sendObject["money"] = order_.money;
  addKey({"uId", "sId"});
  if (!request(kInterface, [this](const json& reply) { ordered(reply); }))
    std::fprintf(stderr, "[pay] no path for \"%s\"; no order was sent\n", kInterface);
}

void ChannelOrderController::ordered(const json& data) {
  if (!data.is_object()) return;
  const json* id = engine::findKey(data, "orderId");
  if (!id || id->is_null()) return;
  // The id may come as text or as a number: "1024" and 1024 both give 1024. dump() on text would
  // add quotes.
  order_.orderId = id->is_string() ? id->get<std::string>() : id->dump();
  std::string host;
  if (needsHost()) {
    auto h = serverHost();
    if (!h) {
      cannotPay("the chosen server area has no usable address");
      return;
    }
    host = *h;
  }
  pay(order_, host);
}

std::optional<std::string> ChannelOrderController::serverHost() {
  auto area = ServerProxy::getInstance().getServerItem(GameConfig::getInstance().areaid);
  if (!area) return std::nullopt;
  auto url = engine::WebUrl::parse(area->sIP);
  if (!url || url->host().empty()) return std::nullopt;
  return url->host();
}

std::string ChannelOrderController::infoA(const Order& o, const std::string& host) {
  return o.orderId + "," + std::to_string(o.uId) + "," + std::to_string(o.payId) + "," + host;
}

std::string ChannelOrderController::infoB(const Order& o, const std::string& host) {
  return std::to_string(o.uId) + "," + std::to_string(o.payId) + "," + o.orderId + "," + host;
}

std::string ChannelOrderController::infoC(const Order& o, const std::string& host) {
  return std::to_string(o.uId) + "," + std::to_string(o.payId) + "," + host;
}

// Plain truncation could lose a cent where the product falls just under a whole number; llround
// takes the nearest one, halves going away from zero.
long long ChannelOrderController::cents(double money) { return std::llround(money * 100.0); }

// 5.9999999 makes 600 cents and so 6, while 6.99 makes 699 cents and also 6.
long long ChannelOrderController::wholeYuan(double money) {
  // A price such as 6 may arrive as 5.9999999; the nearest cent decides before the fraction goes.
  return cents(money) / 100;
}

void ChannelOrderController::sdkPay(int code, const json& args) {
  ChannelAdapter* adapter = ChannelTable::getInstance().adapter(code);
  if (!adapter) return;
  adapter->doSdkPay(args);
}

void ChannelOrderController::cannotPay(const char* why) {
  // The reason goes to the trace only; the player sees one fixed text.
  std::fprintf(stderr, "[pay] payment not started: %s\n", why);
  StaticFunctionClass::promptMsg(kCannotPayText);
}

}  // namespace dorvane
