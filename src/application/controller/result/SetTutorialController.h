#pragma once
// The "setTutorial" request: tells the server tutorials the player has done (ids joined by ","),
// so that they count as the player's completed ones from then on.
//
// data: "ntid" (the ids joined by ",") and an optional "callFun" (std::function<void()>, run with
// no arguments when the server accepts).

#include "application/controller/BaseController.h"

namespace dorvane {

class SetTutorialController : public BaseController {
 public:
  static constexpr const char* kInterface = "setTutorial";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
