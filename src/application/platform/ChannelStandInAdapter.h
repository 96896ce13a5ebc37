#pragma once
// Stands for a channel adapter that this build does not carry. Every operation writes a trace
// line saying the channel is not available; a login or a payment also tells the player in a
// one-button prompt. Initialisation calls its ready function, so a build for such a channel still
// opens instead of waiting for an SDK that is not there.

#include <string>
#include <vector>

#include "application/platform/ChannelAdapter.h"

namespace dorvane {

class ChannelStandInAdapter : public ChannelAdapter {
 public:
  ChannelStandInAdapter(int code, std::string channel, std::string adapterClass);

  int code() const override { return code_; }
  bool available() const override { return false; }
  const std::string& channel() const { return channel_; }
  // The operations asked of it, in order, by name.
  const std::vector<std::string>& asked() const { return asked_; }

  void doSdkInit(std::function<void()> ready) override;
  void doSdkLogin() override;
  void doSdkReLogin() override;
  void doSdkLogout() override;
  void doSdkExit() override;
  void doSdkPay(const nlohmann::json& args) override;
  void submitExtendData(long long roleId, const std::string& roleName, int roleLevel, int zoneId,
                        const std::string& zoneName) override;
  void showFloatButton() override;
  void hideFloatButton() override;
  void doSdkResumeOrRause(bool active) override;
  void doSdkDKReleaseResourceFunction() override;

  // The text of the player's prompt.
  std::string notAvailableText() const;

 private:
  void report(const std::string& operation);
  void tellPlayer();

  int code_;
  std::string channel_;
  std::string adapterClass_;
  std::vector<std::string> asked_;
};

}  // namespace dorvane
