#pragma once
// The adapter of channel code 8 (37wan) over the channel's extension object. Creating it listens
// for the object's status events and for the application's activation and deactivation (resume
// and stop of the SDK), then sends the init. The account answers are XML documents, read without
// any DTD; `userid` and `token` go to the "wanVerifySession" verification. A switch 37wan reports
// clears the player (bowOut) before its verification; a change the settings screen asked for has
// cleared it already. An answer that does not read as an account is a failed login: the login
// screen opens for a new one.
//
// The build settings are never shown or traced.

#include <functional>
#include <optional>
#include <string>

#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelExtension.h"
#include "engine/signal/Connection.h"

namespace dorvane {

class Wan37Pay : public ChannelAdapter {
 public:
  static constexpr int kCode = 8;
  static constexpr const char* kExtensionId = "com.tarnbrook.wan37";

  struct Settings {
    std::string app_id;
    std::string app_key;
  };
  struct Account {
    std::string userid;
    std::string token;
  };

  explicit Wan37Pay(Settings settings);

  int code() const override { return kCode; }
  using ChannelAdapter::doSdkInit;
  void doSdkInit(const std::string& appid, const std::string& appkey);
  void doSdkLogin() override;
  void doSdkReLogin() override;
  void doSdkLogout() override;
  // args: productName, money (whole yuan), object (the info text), sid (the server host).
  void doSdkPay(const nlohmann::json& args) override;

  // The account of an answer; nothing when the text is no XML document, declares a DTD, or
  // lacks either element.
  static std::optional<Account> readAccount(const std::string& level);

 private:
  void status(const std::string& code, const std::string& level);

  Settings settings_;
  ChannelExtension extension_{kExtensionId};
  engine::Connection resume_;
  engine::Connection stop_;
};

}  // namespace dorvane
