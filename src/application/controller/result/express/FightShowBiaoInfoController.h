#pragma once
// Replays an escort report ("showExpressInfo").

#include "application/controller/BaseController.h"

namespace dorvane {

class FightShowBiaoInfoController : public BaseController {
 public:
  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
