#pragma once
// The table of channel codes: for each code the channel, its adapter, how the player signs in and
// how a purchase is paid, and the adapter itself, created on the first moment that needs it and
// kept for the rest of the process. Adapters of codes the build never asks for are never created.
//
// The channel adapters are registered from the channels' registration (registerAdapter); a row
// whose adapter was not registered has none.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application/platform/ChannelAdapter.h"

namespace dorvane {

class ChannelTable {
 public:
  enum class SignIn {
    AccountForm,       // the account form of the login screen
    ChannelLogin,      // the channel's own login pages
    EnterThenChannel,  // an enter-game button, then the channel's login (Baidu)
    NoLogin,           // no way to sign in (91: the adapter's login does nothing)
    None,              // the form is hidden and no login starts (code 9)
  };
  struct Row {
    int code;
    std::string channel;
    // The adapter class of the channel; empty for codes without one.
    std::string adapterClass;
    SignIn signIn;
    // How a purchase is paid, as the recharge flow reads it.
    std::string payment;
  };
  using Factory = std::function<std::unique_ptr<ChannelAdapter>()>;

  static ChannelTable& getInstance();
  ChannelTable(const ChannelTable&) = delete;
  ChannelTable& operator=(const ChannelTable&) = delete;

  static const std::vector<Row>& rows();
  // The row of a code, or null for a code no build uses.
  static const Row* row(int code);

  // The adapter of the code, created on first use; null for codes without one (9, unknown, or
  // not registered).
  ChannelAdapter* adapter(int code);
  // The adapter of the build's code (loginType of the configuration).
  ChannelAdapter* adapter();
  bool created(int code) const { return adapters_.count(code) > 0; }

  // Puts the factory of a code's adapter in its row; an adapter already created stays.
  void registerAdapter(int code, Factory factory);
  // Forgets every adapter made and every factory registered, for a fresh in-process run.
  void reset();

 private:
  ChannelTable() = default;
  std::map<int, Factory> factories_;
  std::map<int, std::unique_ptr<ChannelAdapter>> adapters_;
};

}  // namespace dorvane
