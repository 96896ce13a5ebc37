#pragma once
// The bandit list ("getBandit"): to the list screen, or to the caller's completion.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetBanditsListController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
