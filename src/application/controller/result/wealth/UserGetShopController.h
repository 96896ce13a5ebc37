#pragma once
// "getDrawGoods": the free draws and purchases left of this login. The reply stores them in the
// shop state, marks the counts fetched and opens the shop list.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetShopController : public BaseController {
 public:
  static constexpr const char* kInterface = "getDrawGoods";

  // Takes {returnFun: void()}, the shop's way back; it is held here, never sent.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
