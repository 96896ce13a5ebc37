#pragma once
// The adapter of channel code 11 (UC, 九游) over the UC game SDK. The pre-game layer starts its
// init and shows the opening only once UC reports ready; a failed init asks whether to retry or
// quit. A UC login hands UC's session to the "ucVerifySession" request; the floating button is
// made once, at the first login of the process. A logout UC reports clears the player (bowOut)
// before the login screen opens for the next verification. UC's exit dialog, once confirmed,
// releases the SDK and ends the process.
//
// The build settings (cp id, game id, server id) are never shown or traced; callbacks trace their
// type and code only, since payment answers carry order details.

#include <functional>
#include <memory>
#include <string>

#include "application/platform/ChannelAdapter.h"
#include "application/platform/uc/UCGameSDK.h"

namespace dorvane {

class UCPay : public ChannelAdapter {
 public:
  static constexpr int kCode = 11;
  static constexpr const char* kEvent = "EVENT_TYPE_UCGameSDKCallback";
  static constexpr const char* kInitFailedText = "九游服务初始化失败，是否重试？";

  struct Settings {
    int cpid = 0;
    int gameid = 0;
    int serverId = 0;
    std::string servername;
  };

  // `exitFun` ends the process (the device's quit unless a test gives a recorder).
  UCPay(std::unique_ptr<UCGameSDK> sdk, Settings settings, std::function<void()> exitFun = nullptr);

  int code() const override { return kCode; }
  void doSdkInit(std::function<void()> ready) override;
  void doSdkLogin() override;
  void doSdkReLogin() override;
  void doSdkLogout() override;
  void doSdkExit() override;
  // args: money, roleId, roleName, roleLevel, custOrderId.
  void doSdkPay(const nlohmann::json& args) override;
  void submitExtendData(long long roleId, const std::string& roleName, int roleLevel, int zoneId,
                        const std::string& zoneName) override;
  void showFloatButton() override;
  void hideFloatButton() override;

  bool isFloatButton() const { return isFloatButton_; }
  UCGameSDK& sdk() { return *sdk_; }

 private:
  void callback(const std::string& type, int code, const nlohmann::json& data);
  void initSdk();
  void initFailed();
  void loggedIn();

  std::unique_ptr<UCGameSDK> sdk_;
  Settings settings_;
  std::function<void()> exitFun_;
  std::function<void()> initFun_;
  bool isFloatButton_ = false;
};

}  // namespace dorvane
