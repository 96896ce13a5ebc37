#pragma once
// The "reg" request: registers an account. On success as for "login"; a refusal hands the error
// ids to the registration screen (100001/100004 belong under the name field, 100002/100003 under
// the password field).
//
// data: "type" (2 for the registration form), "name", "pwd", "repwd" (texts) and "errorFun"
// (AccountSteps::ErrorIdsFun). The callback stays here; it is never sent.

#include "application/controller/BaseController.h"
#include "application/controller/result/AccountSteps.h"

namespace dorvane {

class UserRegisterController : public BaseController {
 public:
  static constexpr const char* kInterface = "reg";

  void start(const Payload& data = Payload()) override;

 private:
  AccountSteps::ErrorIdsFun errorFun_;
};

}  // namespace dorvane
