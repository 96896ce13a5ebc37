#pragma once
// The Xiaomi order: MiuiPay's payment takes the order id, info form C, the whole yuan, the player's silver, VIP level and level, "无", the player's name and id and the server area's name.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserMiuiOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 3;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
