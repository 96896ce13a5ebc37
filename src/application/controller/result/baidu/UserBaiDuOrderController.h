#pragma once
// The Baidu order: BaiDuPay's payment takes the whole yuan, the ratio 10, the currency "元宝", the order id and info form A.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserBaiDuOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 7;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
