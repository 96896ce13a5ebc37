#pragma once
// The adapter of channel code 4 (91): it has the operations of an adapter, but no SDK stands
// behind them here. Login, exit and payment do nothing; the init writes one diagnostic line.
// The login callback is kept and never called.

#include "application/platform/ChannelAdapter.h"

namespace dorvane {

class Sdk91Pay : public ChannelAdapter {
 public:
  static constexpr int kCode = 4;

  int code() const override { return kCode; }
  void doSdkInit(std::function<void()> ready) override;
  void doSdkLogin() override {}
  void doSdkReLogin() override { doSdkLogin(); }
  void doSdkExit() override {}
  // args: cooOrderSerial, productId, productName, productPrice, productOrignalPrice,
  // productCount, payDescription; nothing is done with them.
  void doSdkPay(const nlohmann::json&) override {}
};

}  // namespace dorvane
