#pragma once
// The shop state. For now it holds the flag of the draw goods fetched this login; the shop work
// fills in the requests.

namespace dorvane {

class ShopProxy {
 public:
  static ShopProxy& getInstance();
  ShopProxy(const ShopProxy&) = delete;
  ShopProxy& operator=(const ShopProxy&) = delete;

  // The draw goods were fetched for this login.
  bool isGood = false;

  // Logout: the next player's shop fetches its goods again.
  void dispose();

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  ShopProxy() = default;
};

}  // namespace dorvane
