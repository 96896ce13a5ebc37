/*
 * Pays an order by opening a web page in the browser. The base class runs the order request; pay
 * then builds the page address from the order and, if the browser does not open, shows that
 * address to the player.
 */
#include "application/controller/result/UserOrderController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/web/WebServices.h"

namespace dorvane {

void UserOrderController::start(const Payload& data) {
  // Stored before the base class starts, since pay reads it later.
  completeFun_ = data.fn<void()>("completeFun");
  ChannelOrderController::start(data);
}

std::string UserOrderController::encode(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 from becoming negative indexes into hex. A space
  // (0x20) becomes "%20", and a multi-byte character is escaped byte by byte.
  for (unsigned char c : value) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string UserOrderController::pageUrl(const Order& order) {
  return GameConfig::getInstance().apiMainPath + kPage + "?uid=" + encode(std::to_string(order.uId)) +
         "&pid=" + encode(order.orderId) + "&sid=" + encode(std::to_string(order.payId));
}

void UserOrderController::pay(const Order& order, const std::string&) {
  const std::string page = pageUrl(order);
  if (!engine::WebServices::getInstance().openInBrowser(page)) {
    std::fprintf(stderr, "[pay] the payment page did not open (not an http or https address, or no browser)\n");
    // The order stays open: the player can still pay it at its address by hand.
    StaticFunctionClass::promptMsg(std::string(kNoBrowserText) + page);
  }
  // Runs whether or not the page opened, so it does not mean the order was paid.
  if (completeFun_) completeFun_();
}

}  // namespace dorvane
