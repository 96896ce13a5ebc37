#pragma once
// "drawGoods": one draw of a shop draw goods or a limited offer. The reply carries the drawn ids
// ("drawCard" or "drawEquip"); the owned copies and the price arrive in its update block.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserShopChouController : public BaseController {
 public:
  static constexpr const char* kInterface = "drawGoods";

  // Takes {goodsId, num, type, name, returnFun: void(const json&)}. The reply data gets "goodId",
  // "type" and "name"; a draw whose type is not 1 spends a free draw; then returnFun gets the data,
  // or, without one, the draw result opens on it.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
