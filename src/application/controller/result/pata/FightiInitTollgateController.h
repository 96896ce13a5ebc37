#pragma once
// The opening request of a tower fight.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightiInitTollgateController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
