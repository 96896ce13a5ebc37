#pragma once
// The "setTutorial" request: tells the server the chain of tutorials the player starts (ids joined
// by ","), so that they count as the player's completed ones from then on. The tutorial opens only
// on its success.
//
// data: "ntid" (the chain's ids joined by ",") and "callFun" (std::function<void()>, run with no
// arguments when the server accepts).

#include "application/controller/BaseController.h"

namespace dorvane {

class SetTutorialController : public BaseController {
 public:
  static constexpr const char* kInterface = "setTutorial";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
