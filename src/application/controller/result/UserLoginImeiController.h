#pragma once
// The "shortReg" request: a quick registration without a password. On success the name is
// remembered, the build counts as a game-account build after a quick registration (loginType 1),
// accId is set from the reply and the server list opens. No screen starts it.
//
// data: "name" (text); "errorFun" (AccountSteps::ErrorIdsFun, optional) receives the error ids of
// a refusal; without it the default error route applies.

#include "application/controller/BaseController.h"
#include "application/controller/result/AccountSteps.h"

namespace dorvane {

class UserLoginImeiController : public BaseController {
 public:
  static constexpr const char* kInterface = "shortReg";

  void start(const Payload& data = Payload()) override;

 private:
  AccountSteps::ErrorIdsFun errorFun_;
};

}  // namespace dorvane
