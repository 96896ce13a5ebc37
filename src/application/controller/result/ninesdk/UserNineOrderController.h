#pragma once
// The 91 order: the body leaves the name out, and Sdk91Pay's payment takes the order id, the
// product id, the last two characters of the name, the unit prices 0.1 and 0.1, the count (the
// price × 10) and the player's id. No host and no info text.

#include "application/controller/result/ChannelOrderController.h"

namespace dorvane {

class UserNineOrderController : public ChannelOrderController {
 public:
  static constexpr int kCode = 4;

  // The last two characters (not bytes) of a UTF-8 name; the whole name when it is shorter.
  static std::string lastTwoCharacters(const std::string& name);

 protected:
  void pay(const Order& order, const std::string& host) override;
  bool sendsPayName() const override { return false; }
  bool needsHost() const override { return false; }
};

}  // namespace dorvane
