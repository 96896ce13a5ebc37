/*
 * Maps a channel code to a fixed row and to at most one live adapter. adapter(code) looks in the
 * adapters already made, then checks that the code has a row, then tries the registered factory,
 * and falls back to OwnAccountAdapter for codes 0 and 1 alone. Factories therefore have to be
 * registered before the first request that needs them. The text columns of the rows play no part
 * in that choice.
 */
#include "application/platform/ChannelTable.h"

#include "application/GameConfig.h"
#include "application/platform/OwnAccountAdapter.h"

namespace dorvane {

ChannelTable& ChannelTable::getInstance() {
  static ChannelTable instance;
  return instance;
}

const std::vector<ChannelTable::Row>& ChannelTable::rows() {
  static const std::vector<Row> table = {
      {0, "game account", "", SignIn::AccountForm, "the game's own recharge request; the growth fund through the payment page"},
      {1, "game account, after a quick registration", "", SignIn::AccountForm, "the game's own recharge request"},
      {2, "Wandoujia", "WdjPay", SignIn::ChannelLogin, "doSdkPay of WdjPay"},
      {3, "Xiaomi", "MiuiPay", SignIn::ChannelLogin, "doSdkPay of MiuiPay"},
      {4, "91", "Sdk91Pay", SignIn::NoLogin, "none: the adapter's payment does nothing"},
      {5, "iapppay", "IappPay", SignIn::AccountForm, "doSdkPay of IappPay"},
      {6, "DownJoy", "DownJoyPay", SignIn::ChannelLogin, "doSdkPay of DownJoyPay"},
      {7, "Baidu", "BaiDuPay", SignIn::EnterThenChannel, "doSdkPay of BaiDuPay"},
      {8, "37wan", "Wan37Pay", SignIn::ChannelLogin, "doSdkPay of Wan37Pay"},
      {9, "none", "", SignIn::None, "no payment path"},
      {10, "Snail", "SnailPay", SignIn::ChannelLogin, "doSdkPay of SnailPay"},
      {11, "UC (九游)", "UCPay", SignIn::ChannelLogin, "doSdkPay of UCPay"},
  };
  return table;
}

const ChannelTable::Row* ChannelTable::row(int code) {
  for (const Row& r : rows())
    if (r.code == code) return &r;
  // Callers may keep a returned row: it points into the static table, which reset() does not
  // touch.
  return nullptr;
}

ChannelAdapter* ChannelTable::adapter(int code) {
  if (auto it = adapters_.find(code); it != adapters_.end()) return it->second.get();
  const Row* r = row(code);
  if (!r) return nullptr;
  std::unique_ptr<ChannelAdapter> made;
  // An empty factory counts as none. A usable one wins even for codes 0 and 1, and if it returns
  // null there is no fallback to OwnAccountAdapter.
  if (auto f = factories_.find(code); f != factories_.end() && f->second) {
    made = f->second();
  } else if (code == 0 || code == 1) {
    made = std::make_unique<OwnAccountAdapter>(code);
  }
  // A failure is not stored, so a code asked for too early can still get its adapter once its
  // factory is registered.
  if (!made) return nullptr;
  // The pointer is taken before the move empties made; the map stays the owner.
  ChannelAdapter* raw = made.get();
  adapters_[code] = std::move(made);
  return raw;
}

ChannelAdapter* ChannelTable::adapter() { return adapter(GameConfig::getInstance().loginType); }

void ChannelTable::registerAdapter(int code, Factory factory) { factories_[code] = std::move(factory); }

void ChannelTable::reset() {
  // Destroys the adapters, so pointers handed out by adapter() must not be used after this.
  adapters_.clear();
  factories_.clear();
}

}  // namespace dorvane
