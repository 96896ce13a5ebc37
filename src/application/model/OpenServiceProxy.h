#pragma once
// The server-opening activities: the activities the activity hall lists, in their order, with the
// hints their icons and the main hall show; the level packs; the practice track; the drink and
// prayer counts. Built from the activity table, fed by the reply update's "activeList" entries.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/model/LogoutReset.h"
#include "application/vo/object/OpenServiceObject.h"
#include "engine/ui/List.h"

namespace dorvane {

class OpenServiceProxy {
 public:
  using json = nlohmann::json;

  // Panel ids that the hints and the fixed activities name.
  static constexpr int kDrinkingPanel = 1002;
  static constexpr int kLevelPanel = 1005;
  static constexpr int kWealthPanel = 1006;
  static constexpr int kLevelActivity = 4;
  // The price of a prayer rises by this much per prayer taken today, up to the cap.
  static constexpr int kWealthStep = 5;
  static constexpr int kWealthCap = 100;

  // One level pack: the awards [[kind, id, count], ...] for reaching `level`.
  struct LevelPack {
    int activeId = kLevelActivity;
    json papram = json::array();
    int level = 0;
    // -1 not reached, 0 claimable, 1 taken.
    int state = -1;
  };
  using LevelPackPtr = std::shared_ptr<LevelPack>;
  // The prayer's result: the count after it and the silver gained.
  using WealthFun = std::function<void(int current, long long gained)>;

  static OpenServiceProxy& getInstance();
  OpenServiceProxy(const OpenServiceProxy&) = delete;
  OpenServiceProxy& operator=(const OpenServiceProxy&) = delete;

  // Builds the hall list, the level packs and the drink limit from the table; the login packs
  // of DailyLogProxy are built from the same table by the loader's next call.
  void setOpenServiceXml(const json& table);
  // Takes the table the start-up loader kept, once, and hands it to DailyLogProxy too.
  void takeKept();

  const std::vector<OpenServicePtr>& getOpenServiceList();
  // The listed activity of that panel; 0 gives the first listed one; null when none.
  OpenServicePtr getOpenId(int activityImg);
  // The record's position in the hall list; -1 when it is not listed.
  int getIndex(const OpenServicePtr& record);
  // Some listed activity has something to take (the main hall's activity badge).
  bool isTrue();

  // Practice: the flags from activity-map entry "2"; the next practice point (from 1).
  void setNowArr(const json& text);
  const std::vector<std::string>& nowArr() const { return nowArr_; }
  bool isNow() const;
  int nextNowPoint() const;
  bool isNows = false;

  // Level packs.
  void setLevelArr(const json& text);
  void isOpenLevel(int level);
  // The packs not taken, by level.
  std::vector<LevelPackPtr> levelArr();
  LevelPackPtr levelPack(int level);

  // Drinks taken today (activity-map entry "5"); the limit for a VIP level.
  void setDrinkingIndex(int index);
  int drinkingIndex() const { return drinkingIndex_; }
  int drinkingMax() const { return drinkingMax_; }
  int drinkingLimit(int vipLevel) const;
  void changeDrinking(int vipLevel);

  // Prayers taken today (activity-map entry "7" and the prayer reply).
  void setWealthIndex(int index);
  int wealthIndex() const { return wealthIndex_; }
  static int wealthPrice(int count);

  // The hall's icon list; commitData redraws the icons it shows.
  void setListView(std::weak_ptr<engine::List> list) { listView_ = std::move(list); }
  void commitData();

  // "useActiveCode" with the code as typed; "moneyChange".
  void sendCDK(const std::string& code, std::function<void()> complete);
  void sendWealth(WealthFun returnFun);

  // Logout: an empty activity map, the lists rebuilt from the table with no hints and every
  // level pack locked; the counts stay until the next "activeList".
  void dispose();

  // Points the reply update's activity hooks that belong here at this proxy; called once at start.
  void connectUpdateHooks();

 private:
  OpenServiceProxy() = default;
  void build();
  void setHint(int activityImg, bool on);

  json table_ = json::object();
  std::vector<OpenServicePtr> list_;
  std::map<int, OpenServicePtr> byImg_;
  std::vector<LevelPackPtr> levels_;
  std::vector<std::string> nowArr_;
  int drinkingIndex_ = 0;
  int drinkingMax_ = 0;
  int wealthIndex_ = 0;
  std::weak_ptr<engine::List> listView_;
  LogoutReset logoutReset_{*this};
};

}  // namespace dorvane
