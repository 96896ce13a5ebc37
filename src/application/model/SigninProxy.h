#pragma once
// The sign-in rewards. For now it holds the count of rewards ready to claim that the hall's
// sign-in badge reads; the sign-in work fills it from its replies.

namespace dorvane {

class SigninProxy {
 public:
  static SigninProxy& getInstance();
  SigninProxy(const SigninProxy&) = delete;
  SigninProxy& operator=(const SigninProxy&) = delete;

  // Sign-in rewards ready to claim.
  int signinLeng = 0;

  // Logout: the count belongs to the leaving player.
  void dispose() { signinLeng = 0; }

 private:
  SigninProxy() = default;
};

}  // namespace dorvane
