#pragma once
// The adapter of channel code 7 (Baidu) over the channel's extension object. Creating it listens
// for the object's status events, then sends the init. A login answered 1021 goes to the
// "baiduVerifySession" verification; 1106 and 1004, a failed "LogSupCallBack" and a login answer
// that is no account object open the login screen, where the player taps the enter-game button
// again. A switch Baidu reports (2005) clears the player (bowOut) before the login screen opens.
//
// The build settings are never shown or traced.

#include <functional>
#include <string>

#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelExtension.h"

namespace dorvane {

class BaiDuPay : public ChannelAdapter {
 public:
  static constexpr int kCode = 7;
  static constexpr const char* kExtensionId = "com.tarnbrook.baidu";

  struct Settings {
    std::string app_id;
    std::string app_key;
  };

  explicit BaiDuPay(Settings settings);

  int code() const override { return kCode; }
  using ChannelAdapter::doSdkInit;
  void doSdkInit(const std::string& appid, const std::string& appkey, int orientation);
  void doSdkLogin() override;
  void doSdkReLogin() override;
  void doSdkLogout() override;
  // args: amount (whole yuan), exchangeRatio, strGamebiName, strOrderId, strPayDesc.
  void doSdkPay(const nlohmann::json& args) override;
  void doSdkDKReleaseResourceFunction() override;

 private:
  void status(const std::string& code, const std::string& level);
  void verify(const nlohmann::json& account);

  Settings settings_;
  ChannelExtension extension_{kExtensionId};
};

}  // namespace dorvane
