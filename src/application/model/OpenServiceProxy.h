#pragma once
// The server-opening activities. Until the activity screens arrive it keeps the levels the player
// record reports, so that the level-reward and drinking flags can be worked out from them then.

#include <map>
#include <vector>

namespace dorvane {

class OpenServiceProxy {
 public:
  static OpenServiceProxy& getInstance();
  OpenServiceProxy(const OpenServiceProxy&) = delete;
  OpenServiceProxy& operator=(const OpenServiceProxy&) = delete;

  // One activity of the hall as the menus read it.
  struct OpenActivity {
    int id = 0;
    // It has something to claim.
    bool isTrue = false;
  };

  // Any activity of the hall has something to claim.
  bool isTrue = false;
  // The activity with that id; null when none is known.
  const OpenActivity* getOpenId(int id) const;
  // The activity work fills these from its replies.
  void setActivity(int id, bool claimable) { activities_[id] = OpenActivity{id, claimable}; }

  // The player reached a new level: refreshes the level-reward flag.
  void isOpenLevel(int level);
  // The VIP level rose: refreshes the drinking flag.
  void changeDrinking(int vipLevel);

  // Logout: the activity map of the configuration starts empty again and the flags go.
  void dispose();

  // What the two operations were given, oldest first.
  std::vector<int> openLevels;
  std::vector<int> drinkingLevels;

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  OpenServiceProxy() = default;
  std::map<int, OpenActivity> activities_;
};

}  // namespace dorvane
