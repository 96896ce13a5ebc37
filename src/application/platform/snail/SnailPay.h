#pragma once
// The adapter of channel code 10 (Snail) over the channel's extension object. Creating it listens
// for the object's status events, then sends the init. A login answered 0 reads the account from
// the object and goes to the "snailVerifySession" verification; any other answer calls the login
// callback (`loginFun`) with false, and so does a refused verification, so the player is asked
// again.
// A login Snail reports while a player is still in the game is an account switch made in Snail's
// pages: the player is cleared (bowOut) before the new account is verified.
//
// Every status event writes a trace line with its code and level only; the build settings are
// never shown or traced.

#include <string>

#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelExtension.h"

namespace dorvane {

class SnailPay : public ChannelAdapter {
 public:
  static constexpr int kCode = 10;
  static constexpr const char* kExtensionId = "com.tarnbrook.snail";

  struct Settings {
    int app_id = 0;
    std::string app_key;
  };

  explicit SnailPay(Settings settings);

  int code() const override { return kCode; }
  using ChannelAdapter::doSdkInit;
  void doSdkInit(int appid, const std::string& appkey);
  void doSdkLogin() override;
  void doSdkReLogin() override;
  void doSdkLogout() override;
  // args: cooOrderSerial (the info text), productId, productName, productPrice, payDescription.
  void doSdkPay(const nlohmann::json& args) override;

 private:
  void status(const std::string& code, const std::string& level);
  void loggedIn();

  Settings settings_;
  ChannelExtension extension_{kExtensionId};
};

}  // namespace dorvane
