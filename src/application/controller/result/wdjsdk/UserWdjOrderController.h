#pragma once
// The Wandoujia order: WdjPay's payment takes the name, the price in yuan (the adapter turns it into cents) and info form B.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserWdjOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 2;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
