#pragma once
// A tower fight switched to automatic play.

#include "application/controller/BaseController.h"

namespace dorvane {

class FightAutoTollgateController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
