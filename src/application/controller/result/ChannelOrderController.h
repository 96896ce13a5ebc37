#pragma once
// The common shape of the channel order requests: the order ("getOrderId") goes to the main path
// with the player's id, the product id as "sId", its name and its price, signed over uId and sId;
// a reply carrying an order id starts the channel's payment through the build's adapter. Nothing
// waits for the payment: a completed recharge comes back as the recharge notice.
//
// The payment info text joins fields with "," and travels through the channel back to the server:
//   form A: orderId,uId,payId,host   form B: uId,payId,orderId,host   form C: uId,payId,host
// The host is that of the chosen server area's address, parsed (http or https, any port).
//
// Order ids, info texts and amounts are payment details: they never reach the trace output.

#include <optional>
#include <string>

#include "application/controller/BaseController.h"

namespace dorvane {

class ChannelOrderController : public BaseController {
 public:
  static constexpr const char* kInterface = "getOrderId";
  // A product the recharge table does not hold, or a server area without a usable address.
  static constexpr const char* kCannotPayText = "当前无法支付，请稍后再试。";

  struct Order {
    std::string orderId;
    int payId = 0;
    double money = 0.0;
    std::string payName;
    long long uId = 0;
  };

  void start(const Payload& data = Payload()) override;

  // The host of the chosen area's address; nothing when the area has no record or its address
  // does not parse.
  static std::optional<std::string> serverHost();
  static std::string infoA(const Order& o, const std::string& host);
  static std::string infoB(const Order& o, const std::string& host);
  static std::string infoC(const Order& o, const std::string& host);

  // Price × 100, rounded to the nearest cent (19.99 is 1999).
  static long long cents(double money);
  // The whole yuan of a price (the fraction dropped), for channels that take an integer.
  static long long wholeYuan(double money);

 protected:
  // The channel's payment, once the order id is in. `host` is set when needsHost().
  virtual void pay(const Order& order, const std::string& host) = 0;
  virtual bool sendsPayName() const { return true; }
  virtual bool needsHost() const { return true; }

  // Hands the argument list to the adapter of the code.
  static void sdkPay(int code, const json& args);
  // Tells the player the purchase cannot go on; the player stays signed in.
  static void cannotPay(const char* why);

 private:
  void ordered(const json& data);
  Order order_;
};

}  // namespace dorvane
