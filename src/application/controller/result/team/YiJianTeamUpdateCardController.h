#pragma once
// "autoCardLayout": lets the server fill the line-up. The line-up arrives in the reply's update
// block; the line-up screen is then rebuilt on its first slot.

#include "application/controller/BaseController.h"

namespace dorvane {

class YiJianTeamUpdateCardController : public BaseController {
 public:
  static constexpr const char* kInterface = "autoCardLayout";

  // Takes no data.
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
