#pragma once
// The "login" request of the game's own accounts. On success the account name is remembered (the
// password through the credential store), accId is set from the reply and the server list opens.
// Errors take the default route (a wrong name or password shows its error text).
//
// data: "name" and "pwd" (texts). An "errorFun" the login form may hand in is kept, not used.

#include "application/controller/BaseController.h"

namespace dorvane {

class UserLoginController : public BaseController {
 public:
  static constexpr const char* kInterface = "login";

  void start(const Payload& data = Payload()) override;
};

}  // namespace dorvane
