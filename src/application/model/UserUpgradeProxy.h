#pragma once
// The level-up state: the player record marks a level-up here and the level-up display, built
// with the stamina and level screens, waits for it.

namespace dorvane {

class UserUpgradeProxy {
 public:
  static UserUpgradeProxy& getInstance();
  UserUpgradeProxy(const UserUpgradeProxy&) = delete;
  UserUpgradeProxy& operator=(const UserUpgradeProxy&) = delete;

  bool isHadUserUpgrade = false;
  int upgradeLevel = 0;

  // Logout: a level-up of the leaving player is not shown to the next.
  void dispose() {
    isHadUserUpgrade = false;
    upgradeLevel = 0;
  }

 private:
  UserUpgradeProxy() = default;
};

}  // namespace dorvane
