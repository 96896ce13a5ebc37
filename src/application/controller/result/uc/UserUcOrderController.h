#pragma once
// The UC order: UCPay's payment takes the price in yuan (fraction kept), the player's id, name and level, and info form A.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserUcOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 11;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
