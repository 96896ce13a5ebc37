// The activities' badges on the hall's menus, as the activity proxies work them out.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "tests/client/activity/ActivityTable.h"
#include "tests/client/hall/HallMenusFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::HallMenus;

// Sets the state of the activity proxies, makes a menu and reads which of its entries are lit. The
// state has to be in place before the menu is made, since the badges are checked straight after
// that with no signal sent. The upper menu is checked case by case against a whole set of names,
// and the side column by making it once with nothing to take and once with a free prayer.
TEST_F(HallMenus, TheActivityBadgesFollowTheActivityProxies) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    // Compared as a complete set, so a badge too many fails a case just as a missing one does.
    std::set<std::string> badged;
  };
  auto& open = OpenServiceProxy::getInstance();
  auto& daily = DailyLogProxy::getInstance();
  const Case cases[] = {
      {"nothing to take", [&] { open.setWealthIndex(1); }, {}},
      {"a login pack to take",
       [&] {
         GameConfig::getInstance().initActivity = {{"1", "1,0"}};
         daily.setDailyLogList("1,0");
       },
       {"popup_dailylog_view"}},
      {"login packs all taken or locked",
       [&] {
         GameConfig::getInstance().initActivity = {{"1", "1,-1"}};
         daily.setDailyLogList("1,-1");
       },
       {}},
      {"the free prayer lights the hall entry only", [&] { open.setWealthIndex(0); }, {"scenes_activity_view"}},
      {"a level pack", [&] { open.setLevelArr("{\"10\":0}"); }, {"level_activity_view", "scenes_activity_view"}},
      {"a drink left", [&] { open.setDrinkingIndex(0); }, {"dringk_activity_view", "scenes_activity_view"}},
      {"the first recharge to claim", [&] { GameConfig::getInstance().initActivity = {{"3", 60}}; },
       {"rechange_activity_view"}},
  };
  for (const auto& c : cases) {
    // The proxies are shared by all cases, so what one case arranged would light badges in the
    // next without this reset. The activity table is loaded again after it.
    testing::resetHallState();
    testing::loadActivityTable();
    // Every drink taken and a prayer made: only the case's own state lights anything.
    open.setDrinkingIndex(5);
    open.setWealthIndex(1);
    // Runs after the base values so that a case can override them: the free prayer case puts the
    // wealth index back from 1 to 0.
    c.arrange();
    auto menu = make<CentreUpMenuView>();
    std::set<std::string> badged;
    // Lit badges are gathered by their entry's event name, the form the cases use; a button that
    // has no entry goes in under its own name.
    for (const auto& b : menu->buttons())
      if (b->badge()->visible()) badged.insert(menu->entry(b->name()) ? menu->entry(b->name())->CEvent : b->name());
    EXPECT_EQ(badged, c.badged) << c.what;
    menu->delPanel();
  }
}

TEST_F(HallMenus, TheSideColumnsActivityEntryCarriesTheActivityMark) {
  testing::loadActivityTable();
  OpenServiceProxy::getInstance().setWealthIndex(1);
  OpenServiceProxy::getInstance().setDrinkingIndex(5);
  auto menu = std::make_shared<RightMenuView>();
  root->addChild(menu);
  EXPECT_FALSE(menu->hasBadge("activity_btn"));
  menu->delPanel();
  // The drinks stay at 5, so the free prayer alone must light the mark. The new menu is never put
  // on the root, so the mark must be there from its construction.
  OpenServiceProxy::getInstance().setWealthIndex(0);
  auto again = std::make_shared<RightMenuView>();
  EXPECT_TRUE(again->hasBadge("activity_btn"));
  again->delPanel();
}

}  // namespace
}  // namespace dorvane
