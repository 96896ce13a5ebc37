#pragma once
// A channel adapter that records the operations asked of it, by name and in order, for tests of
// the callers (pre-game layer, login and settings screens). Its init is ready at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/platform/ChannelAdapter.h"
#include "application/platform/ChannelTable.h"

namespace dorvane::testing {

class RecordingChannelAdapter : public ChannelAdapter {
 public:
  explicit RecordingChannelAdapter(int code) : code_(code) {}

  int code() const override { return code_; }
  const std::vector<std::string>& asked() const { return asked_; }
  const LoginFunc& login() const { return loginFunc(); }

  void doSdkInit(std::function<void()> ready) override {
    asked_.push_back("doSdkInit");
    if (ready) ready();
  }
  void doSdkLogin() override { asked_.push_back("doSdkLogin"); }
  void doSdkReLogin() override { asked_.push_back("doSdkReLogin"); }
  void doSdkLogout() override { asked_.push_back("doSdkLogout"); }
  void doSdkExit() override { asked_.push_back("doSdkExit"); }
  void doSdkPay(const nlohmann::json&) override { asked_.push_back("doSdkPay"); }
  void submitExtendData(long long, const std::string&, int, int, const std::string&) override {
    asked_.push_back("submitExtendData");
  }
  void showFloatButton() override { asked_.push_back("showFloatButton"); }
  void hideFloatButton() override { asked_.push_back("hideFloatButton"); }
  void doSdkResumeOrRause(bool active) override {
    asked_.push_back(active ? "doSdkResumeOrRause(true)" : "doSdkResumeOrRause(false)");
  }
  void doSdkDKReleaseResourceFunction() override { asked_.push_back("doSdkDKReleaseResourceFunction"); }

 private:
  int code_;
  std::vector<std::string> asked_;
};

// Puts a recorder in the row of every channel code that has an adapter.
inline void recordEveryChannel() {
  for (int code : {2, 3, 4, 5, 6, 7, 8, 10, 11})
    ChannelTable::getInstance().registerAdapter(code, [code] { return std::make_unique<RecordingChannelAdapter>(code); });
}

}  // namespace dorvane::testing
