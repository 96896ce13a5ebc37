// The activity proxies: the hall list, level packs, login packs, practice flags, drink and prayer
// counts and their hints, from the shipped table and the activity map's entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/vo/object/UserObject.h"
#include "tests/client/activity/ActivityTable.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::loadActivityTable;

// Drives the proxies directly, with no server or sign-in. They are singletons, so packs, hints and
// flags changed by one test would reach the next without the reload on both sides.
class ActivityState : public ::testing::Test {
 protected:
  void SetUp() override {
    loadActivityTable();
    GameConfig::getInstance().setPayVipXml(testing::shippedTable("payVipxml"));
    // A fresh player for each test; the drink test sets the VIP rank on this object.
    AppModelList::getInstance().cdataModel().userObject = std::make_shared<UserObject>(json{{"uId", 1}});
  }
  void TearDown() override {
    AppModelList::getInstance().cdataModel().userObject.reset();
    loadActivityTable();
  }
  static OpenServiceProxy& open() { return OpenServiceProxy::getInstance(); }
  static DailyLogProxy& daily() { return DailyLogProxy::getInstance(); }
  // Needs a panel number that is in the hall list: getOpenId gives null for others, such as 1999,
  // and the result is dereferenced here.
  static bool hint(int panel) { return open().getOpenId(panel)->isTrue; }
  // Reads the list on offer, which a taken pack leaves; levelPack() still finds such a pack, so
  // the two can differ.
  static std::vector<int> levels() {
    std::vector<int> out;
    for (const auto& p : open().levelArr()) out.push_back(p->level);
    return out;
  }
  // Runs parallel to days(): the same position in both vectors belongs to the same login pack.
  static std::vector<int> states() {
    std::vector<int> out;
    for (const auto& p : daily().getDailyLogList()) out.push_back(p->state);
    return out;
  }
  static std::vector<int> days() {
    std::vector<int> out;
    for (const auto& p : daily().getDailyLogList()) out.push_back(p->loginDay);
    return out;
  }
};

// Shows the state straight after loading, before player data arrives: each login pack is at -1 and
// no hint is lit.
TEST_F(ActivityState, TheShippedTableListsSixActivitiesInBarOrderWithTenLevelPacksAndSevenDays) {
  std::vector<int> ids;
  for (const auto& r : open().getOpenServiceList()) ids.push_back(r->activityImg);
  EXPECT_EQ(ids, (std::vector<int>{1003, 1006, 1001, 1005, 1002, 1004}));
  EXPECT_EQ(open().getOpenId(0)->activityId, 2) << "0 gives the practice, first in the bar";
  EXPECT_EQ(open().getOpenId(1001)->activityId, 3) << "1001 is the listed first recharge, not the login packs";
  EXPECT_EQ(open().getOpenId(1999), nullptr);
  // The index counts from 0, so the fourth entry, 1005, gives 3.
  EXPECT_EQ(open().getIndex(open().getOpenId(1005)), 3);
  EXPECT_EQ(open().drinkingMax(), 2);
  EXPECT_EQ(levels(), (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50})) << "by level, not text order";
  EXPECT_EQ(days(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(states(), std::vector<int>(7, -1));
  EXPECT_FALSE(open().isTrue());
}

TEST_F(ActivityState, TableNumbersWrittenAsTextAndRowsOutOfTheHallAreRead) {
  // As text "10" would sort before "9", which would put 1002 first. The drink limit 4 comes from
  // the third part of "00:00:00;20;4".
  loadActivityTable(json{{"2", {{"activityId", "2"}, {"activityImg", "1003"}, {"activityPos", "1"}, {"activityOrder", "9"}}},
                         {"5", {{"activityId", 5}, {"activityImg", 1002}, {"activityPos", 1}, {"activityOrder", "10"},
                                {"papram", "00:00:00;20;4"}}},
                         {"6", {{"activityId", 6}, {"activityImg", 1004}, {"activityPos", 0}, {"activityOrder", 1}}}});
  std::vector<int> ids;
  for (const auto& r : open().getOpenServiceList()) ids.push_back(r->activityImg);
  EXPECT_EQ(ids, (std::vector<int>{1003, 1002})) << "9 before 10 as numbers; position 0 stays out";
  EXPECT_EQ(open().drinkingMax(), 4);
  EXPECT_TRUE(open().levelArr().empty()) << "no row 4: no level packs";
  EXPECT_TRUE(daily().getDailyLogList().empty()) << "no row 1: no login packs";
}

// A pack's state is -1 below its level, 0 when it can be taken and 1 once taken. The hint for 1005
// is lit while a pack is at 0.
TEST_F(ActivityState, LevelStatesAndLevelChangesSetThePacksAndTheLevelHint) {
  // Level 5 is taken and leaves, 10 can be taken and lights the hint, 15 is still out of reach,
  // and 99 matches no pack.
  open().setLevelArr("{\"5\":1,\"10\":0,\"15\":-1,\"99\":0}");
  EXPECT_EQ(levels().front(), 10) << "a taken pack leaves the list";
  EXPECT_EQ(open().levelPack(10)->state, 0);
  EXPECT_TRUE(hint(1005));
  EXPECT_EQ(open().levelPack(99), nullptr) << "a level without a pack is skipped";

  open().setLevelArr("{\"10\":1}");
  EXPECT_FALSE(hint(1005)) << "each block clears the hint first";
  // Level 12 reaches packs 5 and 10, both already taken, and falls short of 15, so the hint stays
  // off.
  open().isOpenLevel(12);
  EXPECT_EQ(open().levelPack(10)->state, 1) << "a taken pack stays taken";
  EXPECT_EQ(open().levelPack(15)->state, -1);
  EXPECT_FALSE(hint(1005)) << "nothing new to take";
  // Level 16 passes 15, so that pack goes from -1 to 0 and lights the hint again.
  open().isOpenLevel(16);
  EXPECT_EQ(open().levelPack(15)->state, 0);
  EXPECT_TRUE(hint(1005));
  EXPECT_TRUE(open().isTrue()) << "the main hall's activity badge";
}

// States are matched to packs by position, starting with day 1. A shorter text leaves the later
// packs as they were; a longer one is refused whole.
TEST_F(ActivityState, LoginPackStatesApplyOnlyWhenThereAreNoMoreStatesThanPacks) {
  struct Case {
    const char* text;
    std::vector<int> days, states;
    bool isDaily;
  };
  // In "1,1,0" days 1 and 2 leave the list, day 3 becomes 0 and days 4 to 7 keep -1. The last text
  // has eight states for seven packs, so its zeros change nothing.
  const Case cases[] = {
      {"1,0,-1,-1,-1,-1,-1", {2, 3, 4, 5, 6, 7}, {0, -1, -1, -1, -1, -1}, true},
      {"1,1,0", {3, 4, 5, 6, 7}, {0, -1, -1, -1, -1}, true},
      {"1,1,1,1,1,1,1", {}, {}, false},
      {"0,0,0,0,0,0,0,0", {1, 2, 3, 4, 5, 6, 7}, std::vector<int>(7, -1), false},
  };
  for (const auto& c : cases) {
    // Reloaded for each case because taken packs leave the list and would shorten it for the next
    // text.
    loadActivityTable();
    daily().setDailyLogList(c.text);
    EXPECT_EQ(days(), c.days) << c.text;
    EXPECT_EQ(states(), c.states) << c.text;
    EXPECT_EQ(daily().isDaily, c.isDaily) << c.text;
  }
  loadActivityTable();
  // The first text lights the hint, so the later false proves it was cleared. The second starts
  // with 1, yet day 1 stays listed at 0.
  daily().setDailyLogList("0,0");
  daily().setDailyLogList("1,0,0,0,0,0,0,0");
  EXPECT_FALSE(daily().isDaily) << "a text too long clears the hint and changes nothing else";
  EXPECT_EQ(days().front(), 1);
  EXPECT_EQ(daily().pack(1)->state, 0);
}

// The next point is the position, counted from 1, of the first 0 after the ';'. With five flags
// set it stays at 5, the same as with four, so isNow() is what tells the two apart.
TEST_F(ActivityState, PracticeFlagsGiveTheNextPointAndWhetherAPracticeIsOpen) {
  struct Case {
    const char* text;
    int next;
    bool open;
  };
  const Case cases[] = {
      {"0;1,1,0,0,0", 3, true},
      {"0;0,0,0,0,0", 1, true},
      {"0;1,1,1,1,0", 5, true},
      {"0;1,1,1,1,1", 5, false},
  };
  for (const auto& c : cases) {
    open().setNowArr(c.text);
    EXPECT_EQ(open().nextNowPoint(), c.next) << c.text;
    EXPECT_EQ(open().isNow(), c.open) << c.text;
  }
  open().setNowArr("0;1,1,0,0,0");
  open().setNowArr("no parts");
  EXPECT_EQ(open().nextNowPoint(), 3) << "a text without ';' keeps the flags";
  // Three points are still open in the flags, yet this switch alone closes the practice.
  // loadActivityTable() sets it back to false.
  open().isNows = true;
  EXPECT_FALSE(open().isNow()) << "practised this login";
}

// The drink hint compares the count with a limit that grows with VIP, so it can change through
// either one; the prayer hint is lit at count 0 and off at 1.
TEST_F(ActivityState, DrinkAndPrayerHintsFollowTheCountsAndTheVipLimit) {
  auto user = AppModelList::getInstance().cdataModel().userObject;
  user->setRank(0);
  open().setDrinkingIndex(2);
  EXPECT_FALSE(hint(1002)) << "VIP 0 drinks twice";
  // The count is still 2, but the limit rises from 2 to 3, so one drink is left.
  open().changeDrinking(1);
  EXPECT_TRUE(hint(1002)) << "VIP 1 drinks three times";
  EXPECT_EQ(open().drinkingLimit(5), 4);
  EXPECT_EQ(open().drinkingLimit(9), 5);

  open().setWealthIndex(0);
  EXPECT_TRUE(hint(1006)) << "the free prayer";
  open().setWealthIndex(1);
  EXPECT_FALSE(hint(1006));
  // The price is 5 for each prayer already made, capped at 100: 3 gives 15, 20 gives 100, and 25
  // gives 100 rather than 125.
  const std::pair<int, int> prices[] = {{0, 0}, {1, 5}, {3, 15}, {20, 100}, {25, 100}};
  for (const auto& [count, price] : prices) EXPECT_EQ(OpenServiceProxy::wealthPrice(count), price) << count;
}

}  // namespace
}  // namespace dorvane
