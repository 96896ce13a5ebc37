#pragma once
// The own-account order of the growth fund: with the order id in hand it opens the server's
// payment page "testPay" below the main path in the system browser, with the player's id ("uid"),
// the order id ("pid") and the product id ("sid") as encoded query values; then "completeFun"
// when the caller gave one. Only an http or https page opens; when none opens (no browser on this
// machine) the player is told the page's address.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserOrderController : public ChannelOrderController {
 public:
  static constexpr const char* kPage = "testPay";
  static constexpr const char* kNoBrowserText = "无法打开支付页面，请在浏览器中打开：";

  void start(const Payload& data = Payload()) override;
  // The page's address for an order.
  static std::string pageUrl(const Order& order);
  // Percent-encodes everything but unreserved characters.
  static std::string encode(const std::string& value);

 protected:
  void pay(const Order& order, const std::string& host) override;
  bool needsHost() const override { return false; }

 private:
  std::function<void()> completeFun_;
};

}  // namespace dorvane
