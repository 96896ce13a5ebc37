#pragma once
// The star-card offer: nothing to ask the server, so it marks the offer as asked for and opens
// the star-card popup at once.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserGetStarController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
