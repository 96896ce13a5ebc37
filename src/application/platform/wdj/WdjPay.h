#pragma once
// The adapter of channel code 2 (Wandoujia) over its extension wrapper. Creating it sets the
// wrapper's callback, then sends the init, so no answer of the init is lost. A login or switch
// answered "no" (or with a level that is no account object) calls the login callback with false;
// an account goes to the "channelReg" verification with the current callback. A price goes to
// the native side in cents, rounded to the nearest cent.
//
// The build settings are never shown or traced.

#include <string>

#include "application/platform/ChannelAneAdapter.h"
#include "application/platform/wdj/WdjAne.h"

namespace dorvane {

class WdjPay : public ChannelAneAdapter<WdjAne, 2> {
 public:
  static constexpr int moneyNum = 100;

  struct Settings {
    std::string appkey_id;
    std::string secretkey;
    std::string game_name = "Dorvane";
  };

  explicit WdjPay(Settings settings);

  // args: goodsName, money (yuan), order.
  void doSdkPay(const nlohmann::json& args) override;

 private:
  void returnFun(const std::string& code, const std::string& level) override;

  Settings settings_;
};

}  // namespace dorvane
