#pragma once
// Buys raids ("addRobNum").

#include "application/controller/BaseController.h"

namespace dorvane {

class AddRobNumController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
