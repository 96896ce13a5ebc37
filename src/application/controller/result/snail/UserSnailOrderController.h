#pragma once
// The Snail order: SnailPay's payment takes info form A, then the product's id, name, price and
// description from its recharge row. A product the table lacks is a purchase error.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserSnailOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 10;

 protected:
  void pay(const Order& order, const std::string& host) override;
};

}  // namespace dorvane
