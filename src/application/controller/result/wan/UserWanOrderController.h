#pragma once
// The 37wan order: Wan37Pay's payment takes the name, the whole yuan, info form A and the host again.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserWanOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 8;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
