#pragma once
// Buys ranked challenges ("addRankFightNum").

#include "application/controller/BaseController.h"

namespace dorvane {

class AddRankFightNumController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
