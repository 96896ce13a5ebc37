// The activity hall scene: the panel of the activity asked, nothing for an activity the hall does
// not list, and the placement of panels under the icon bar.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "application/model/OpenServiceProxy.h"
#include "application/view/ui/components/activity/ActivitySceneManager.h"
#include "application/view/ui/components/activity/LevelActivityListPopuoView.h"
#include "tests/client/activity/ActivityTable.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// The hall takes its list of activities from a table that outlives a single test. One test here
// swaps in an empty table, so TearDown loads the table again, even when that test stops early at a
// failed assertion.
class ActivityScene : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    testing::loadShippedLayout();
    testing::loadActivityTable();
  }
  void TearDown() override { testing::loadActivityTable(); }
};

TEST_F(ActivityScene, ActivityPlacementCentresThePanelUnderTheTabsWhenThereIsRoom) {
  struct Case {
    double panelHeight, separatorBefore;
    bool level;
    double separator, panel;
  };
  // In each row the panel lies 10 below the separator. For heights of 600 and 821 the separator
  // goes to the same 139.5, so that place does not depend on the panel's height. A level panel
  // ignores where the separator was and puts it 10 below the bar: 100 + 10 = 110.
  const Case cases[] = {
      {600, 110, false, 139.5, 149.5},   {900, 110, false, 110, 120}, {821, 110, false, 139.5, 149.5},
      {900, 139.5, false, 139.5, 149.5},  // no room: the separator stays where the last panel put it
      {600, 139.5, true, 110, 120},      {900, 110, true, 110, 120},
  };
  for (const auto& c : cases) {
    // The separator's last place is passed in because a panel that is too tall keeps it: 900 gives
    // 110 after 110 and 139.5 after 139.5.
    const auto at = ActivitySceneManager::place(1000, 100, c.panelHeight, c.separatorBefore, c.level);
    EXPECT_DOUBLE_EQ(at.separatorY, c.separator) << c.panelHeight << " level " << c.level;
    EXPECT_DOUBLE_EQ(at.panelY, c.panel) << c.panelHeight << " level " << c.level;
  }
}

TEST_F(ActivityScene, ActivityHallOpensThePanelOfTheActivityAskedOrTheFirstListed) {
  struct Case {
    const char* what;
    std::optional<json> data;
    const char* panel;
    int index;
  };
  // A name of 0 and a missing payload both mean the first activity listed. The index is the
  // activity's position in the tab bar, which has to be marked along with the panel.
  const Case cases[] = {
      {"wealth", json{{"name", 1006}}, "WealthActivityPopuoView", 1},
      {"first", json{{"name", 0}}, "NowActivityPopuoView", 0},
      {"no payload", std::nullopt, "NowActivityPopuoView", 0},
      {"level packs", json{{"name", 1005}}, "LevelActivityListPopuoView", 3},
      {"drinking", json{{"name", 1002}}, "DrinkingActivityPopuoView", 4},
  };
  for (const auto& c : cases) {
    auto hall = c.data ? openWith<ActivitySceneManager>(*c.data) : open<ActivitySceneManager>();
    ASSERT_TRUE(hall->panel()) << c.what;
    EXPECT_EQ(hall->viewClass(), c.panel) << c.what;
    EXPECT_EQ(hall->getChildIndex(hall->panel().get()), 0) << c.what << ": under the tabs and the separator";
    ASSERT_TRUE(hall->tabBar());
    EXPECT_EQ(hall->tabBar()->args().value("index"), c.index) << c.what;
    EXPECT_TRUE(hall->separator()) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    // Each case takes its hall down before the next one opens.
    hall->delPanel();
    hall->removeFromParent(true);
  }

  auto hall = openWith<ActivitySceneManager>(json{{"name", 1005}});
  // The level panel starts at the bar's height plus 10 to the separator plus 10 more, the same sum
  // as the level rows of the placement test.
  EXPECT_FLOAT_EQ(hall->panel()->y(), hall->tabBar()->height() + 20);
  auto tabs = hall->tabBar();
  // Holding the old panel keeps the object alive through the switch, so the checks below can see
  // that it was detached and emptied.
  auto levels = hall->panel();
  GameSignals::activityViewSignal.dispatch(
      Payload().with("name", 1006).withAny("activity", OpenServiceProxy::getInstance().getOpenId(1006)));
  EXPECT_EQ(hall->viewClass(), "WealthActivityPopuoView");
  EXPECT_EQ(hall->tabBar(), tabs) << "the tabs are built once";
  EXPECT_FALSE(levels->parent());
  EXPECT_EQ(levels->numChildren(), 0) << "the level panel was closed";
  EXPECT_EQ(hall->panel()->args().value("panelName"), "game1006_panel");
  EXPECT_EQ(hall->panel()->args().shared<OpenServiceObject>("activity"), OpenServiceProxy::getInstance().getOpenId(1006));
  // The comparison is exact, so a group still held for the level panel alone would show up here.
  EXPECT_EQ(*hall->textureGroup(), (Groups{"GameActivity", "suitUi", "wealthActivity"}));
}

TEST_F(ActivityScene, AnActivityTheHallDoesNotListOpensNoPanelButTheHallStillSettles) {
  struct Case {
    const char* what;
    bool emptyList;
    json data;
  };
  // The last two cases use names that open a panel with the shipped table; here the empty list is
  // what leaves them without one.
  const Case cases[] = {
      {"an id nothing lists", false, json{{"name", 1999}}},
      {"nothing listed at all", true, json{{"name", 1006}}},
      {"the first of an empty list", true, json{{"name", 0}}},
  };
  for (const auto& c : cases) {
    // The table has to be in place before the hall opens, since the hall chooses its panel while
    // opening.
    testing::loadActivityTable(c.emptyList ? json::object() : testing::shippedActivityTable());
    // Hidden beforehand, so that finding the bar shown later proves the hall asked for it.
    BottomManager::getInstance().showVisible(false);
    int requests = 0;
    // Connected before the hall is built, because a request for a panel would be sent during
    // opening.
    auto counted = GameSignals::activityViewSignal.add([&](const Payload&) { ++requests; });
    auto hall = openWith<ActivitySceneManager>(c.data);
    EXPECT_EQ(requests, 0) << c.what << ": no panel is asked for";
    EXPECT_FALSE(hall->panel()) << c.what;
    EXPECT_TRUE(hall->tabBar()) << c.what << ": the hall loaded its bar and settled";
    EXPECT_TRUE(barShown()) << c.what << ": the way out";
    EXPECT_EQ(*hall->textureGroup(), (Groups{"GameActivity"})) << c.what << ": no panel's group is loaded";
    hall->delPanel();
    hall->removeFromParent(true);
  }
}

TEST_F(ActivityScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  // The object under "data" is the same one the tests above give the hall directly, so the route
  // must end at the same panel.
  expectRouted(Payload::named("scenes_activity_view").with("data", {{"name", 1006}}), "ActivitySceneManager",
               "WealthActivityPopuoView", "panelName", "game1006_panel");
}

}  // namespace
}  // namespace dorvane
