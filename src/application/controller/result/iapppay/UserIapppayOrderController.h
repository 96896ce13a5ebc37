#pragma once
// The iapppay order: IappPay's payment takes the product number (one more than the product's index
// in the recharge list; the growth fund is 8), the price in cents, the order id and info form C.
// A product the recharge table lacks is a purchase error; the player stays signed in.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserIapppayOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 5;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
