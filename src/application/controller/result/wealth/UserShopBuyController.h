#pragma once
// "buyGoods": one purchase of a pack, an item, a points-shop goods or a prestige exchange. What
// the purchase grants and costs arrives in the reply's update block.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserShopBuyController : public BaseController {
 public:
  static constexpr const char* kInterface = "buyGoods";

  // Takes {goodsId, completeFun: void()}; completeFun runs after a successful reply.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
