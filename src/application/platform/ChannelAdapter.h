#pragma once
// The contract of a channel adapter: the process-wide object through which the game's moments
// (start-up, login, account switch, exit, pause and resume, server area entered, payment) reach a
// distribution channel's SDK. Each caller tests the build's channel code itself and calls only the
// operations that code's adapter has; an operation an adapter lacks does nothing here.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace dorvane {

class ChannelAdapter {
 public:
  using LoginFunc = std::function<void(bool)>;

  ChannelAdapter() = default;
  virtual ~ChannelAdapter() = default;
  ChannelAdapter(const ChannelAdapter&) = delete;
  ChannelAdapter& operator=(const ChannelAdapter&) = delete;

  virtual int code() const = 0;

  // The login callback slot (write-only in the game; `loginFun` on Snail): the screen that starts
  // a login or an account switch puts its callback here, and the last one put wins.
  virtual void setLoginFunc(LoginFunc fn) { loginFunc_ = std::move(fn); }

  // Initialises the SDK; on UC the opening waits for `ready`.
  virtual void doSdkInit(std::function<void()> ready) { (void)ready; }
  virtual void doSdkLogin() {}
  virtual void doSdkReLogin() {}
  virtual void doSdkLogout() {}
  // The channel's own exit (UC's dialog; empty on 91).
  virtual void doSdkExit() {}
  // The channel's payment, with the argument list its adapter defines, in order.
  virtual void doSdkPay(const nlohmann::json& args) { (void)args; }
  // UC: the player's role once a server area has been entered.
  virtual void submitExtendData(long long roleId, const std::string& roleName, int roleLevel, int zoneId,
                                const std::string& zoneName) {
    (void)roleId, (void)roleName, (void)roleLevel, (void)zoneId, (void)zoneName;
  }
  virtual void showFloatButton() {}
  virtual void hideFloatButton() {}
  // DownJoy: true when the application comes to the front, false when it goes to the background.
  virtual void doSdkResumeOrRause(bool active) { (void)active; }
  // Baidu: release the SDK's resources before the process ends.
  virtual void doSdkDKReleaseResourceFunction() {}

 protected:
  const LoginFunc& loginFunc() const { return loginFunc_; }
  // A failed or cancelled login: the callback in the slot hears false; an empty slot ignores it.
  void loginFailed() const {
    if (loginFunc_) loginFunc_(false);
  }
  // Opens the login screen, which starts the channel login again; this is also how an adapter
  // retries a login.
  static void openLogin();

 private:
  LoginFunc loginFunc_;
};

}  // namespace dorvane
