#pragma once
// The DownJoy order: DownJoyPay's payment takes the price in cents, the name and info form A.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserDownJoyOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 6;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
