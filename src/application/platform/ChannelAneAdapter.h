#pragma once
// What the adapters over one extension wrapper share: the wrapper's callback is set before the
// adapter sends the init, so that no answer of the init is lost, and login, switch and logout go
// straight to the wrapper. The adapter reads the wrapper's status events in returnFun.

#include <string>

#include "application/platform/ChannelAdapter.h"

namespace dorvane {

template <class Ane, int Code>
class ChannelAneAdapter : public ChannelAdapter {
 public:
  static constexpr int kCode = Code;

  int code() const override { return kCode; }
  void doSdkLogin() override { ane_.doSdkLogin(); }
  void doSdkReLogin() override { ane_.doSdkReLogin(); }
  void doSdkLogout() override { ane_.doSdkLogout(); }

 protected:
  // The derived adapter sends the init once its settings are stored.
  ChannelAneAdapter() {
    ane_.setReturnFun([this](const std::string& code, const std::string& level) { returnFun(code, level); });
  }

  virtual void returnFun(const std::string& code, const std::string& level) = 0;

  Ane ane_;
};

}  // namespace dorvane
