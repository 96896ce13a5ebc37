#pragma once
// The sign-in rewards. For now it holds the count of rewards ready to claim that the hall's
// sign-in badge reads; the sign-in work fills it from its replies.

#include "application/model/LogoutReset.h"

namespace dorvane {

class SigninProxy {
 public:
  static SigninProxy& getInstance();
  SigninProxy(const SigninProxy&) = delete;
  SigninProxy& operator=(const SigninProxy&) = delete;

  // Sign-in rewards ready to claim.
  int signinLeng = 0;

  // Run at every logout through logoutReset_: the count belongs to the leaving player.
  void dispose() { signinLeng = 0; }

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  SigninProxy() = default;

  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
