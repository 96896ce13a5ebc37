#pragma once
// The seven-day login pack. For now it holds the hint flag the hall reads; the activity work
// fills in the rows.

namespace dorvane {

class DailyLogProxy {
 public:
  static DailyLogProxy& getInstance();
  DailyLogProxy(const DailyLogProxy&) = delete;
  DailyLogProxy& operator=(const DailyLogProxy&) = delete;

  // Something can be taken from the login pack.
  bool isDaily = false;

  // Logout: forgets the player's login-pack state.
  void dispose();

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  DailyLogProxy() = default;
};

}  // namespace dorvane
