#pragma once
// The server-opening activities. Until the activity screens arrive it keeps the levels the player
// record reports, so that the level-reward and drinking flags can be worked out from them then.

#include <vector>

namespace dorvane {

class OpenServiceProxy {
 public:
  static OpenServiceProxy& getInstance();
  OpenServiceProxy(const OpenServiceProxy&) = delete;
  OpenServiceProxy& operator=(const OpenServiceProxy&) = delete;

  // The player reached a new level: refreshes the level-reward flag.
  void isOpenLevel(int level);
  // The VIP level rose: refreshes the drinking flag.
  void changeDrinking(int vipLevel);

  // Logout: the activity map of the configuration starts empty again and the flags go.
  void dispose();

  // What the two operations were given, oldest first.
  std::vector<int> openLevels;
  std::vector<int> drinkingLevels;

 private:
  OpenServiceProxy() = default;
};

}  // namespace dorvane
