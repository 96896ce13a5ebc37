#pragma once
// The login-day packs: one pack per day of the login-pack activity, with the state the server
// gives it and the hint of the main hall's pack button. It starts the activity claims of every
// activity panel, and holds the one refresh slot that the login-pack and level-pack lists share.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"

namespace dorvane {

class DailyLogProxy {
 public:
  using json = nlohmann::json;

  static constexpr int kActivity = 1;

  struct DailyLog {
    int activityId = kActivity;
    // The day's awards, "kind,id,count;...".
    std::string papram;
    int loginDay = 0;
    // -1 not yet open, 0 claimable, 1 taken.
    int state = -1;
  };
  using DailyLogPtr = std::shared_ptr<DailyLog>;

  static DailyLogProxy& getInstance();
  DailyLogProxy(const DailyLogProxy&) = delete;
  DailyLogProxy& operator=(const DailyLogProxy&) = delete;

  // One pack per "##" group of activity 1's parameters, every state -1.
  void setOpenServiceXml(const json& table);
  // States "s1,s2,..." from activity-map entry "1"; a text with more states than packs is ignored.
  void setDailyLogList(const json& text);
  // The packs not taken, in day order.
  std::vector<DailyLogPtr> getDailyLogList();
  DailyLogPtr pack(int loginDay);

  // Some login pack is claimable.
  bool isDaily = false;
  // The refresh of the pack list that is open (the login packs or the level packs).
  std::function<void()> returnFun;

  // "finishActive" and "getHandActive" for the activity panels.
  void sendFinishActive(int activeId, int num, std::function<void()> complete);
  void sendHandActive(int activeId, int num, std::function<void()> complete);

  // Logout: every pack locked again, no hint.
  void dispose();

  // Points the reply update's hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  DailyLogProxy() = default;
  std::vector<DailyLogPtr> packs_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
