#pragma once
// The adapter of the game's own accounts (codes 0 and 1): the player signs in with the account
// form, so there is no SDK to initialise, no channel login and no channel exit. Switching account
// goes back to the login screen; a purchase goes through the game's own recharge requests, which
// the recharge flow starts itself.

#include "application/platform/ChannelAdapter.h"

namespace dorvane {

class OwnAccountAdapter : public ChannelAdapter {
 public:
  explicit OwnAccountAdapter(int code) : code_(code) {}

  int code() const override { return code_; }
  // Nothing to wait for: the opening starts at once.
  void doSdkInit(std::function<void()> ready) override;
  // The settings screen has reset the player data; the account form comes back.
  void doSdkReLogin() override;

 private:
  int code_;
};

}  // namespace dorvane
