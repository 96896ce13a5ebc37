#pragma once
// The "buyVit" request: buys stamina with ingots once the player has confirmed the price. The
// outcome (stamina, ingots, the purchase count) arrives in the reply's update block.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserBuyVitController : public BaseController {
 public:
  static constexpr const char* kInterface = "buyVit";

  // Takes no data.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
