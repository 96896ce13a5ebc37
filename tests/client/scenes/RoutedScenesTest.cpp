// The feature scenes reached through the scene layer, as the game's callers open them: the data
// of the open request arrives where each manager reads it, so the first view is the one asked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "application/view/ui/components/activity/ActivityHallList.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Sends open requests on scenesViewSignal, as callers do, and looks at what the scene layer then
// holds. One test walks a table of requests through the same layer, so each row also checks that
// the scene before it was replaced. shown() reads the layer's current scene as a feature manager
// and gives null for anything else. The activity list is a singleton and is emptied afterwards.
class RoutedScenes : public testing::SceneFixture {
 protected:
  void TearDown() override { ActivityHallList::getInstance().setList({}); }
  std::shared_ptr<FeatureSceneManager> shown() const {
    return std::dynamic_pointer_cast<FeatureSceneManager>(stack.app->sceneView->baseSprite);
  }
};

TEST_F(RoutedScenes, EachSceneOpensOnTheViewItsCallerAsks) {
  // The activity row of the table asks for 1006, which has to be listed or no panel would open. It
  // stands second, so a fallback to the first row would show a different panel.
  ActivityHallList::getInstance().setList({json{{"activityImg", 1003}}, json{{"activityImg", 1006}}});
  // A null key marks a row whose view arguments are not checked; its value is then unused.
  struct Case {
    Payload request;
    const char* manager;
    const char* view;
    const char* key;
    json value;
  };
  // The place of the data differs by scene: a bare number, a JSON object with a name or eName, or
  // a whole Payload nested with withAny. The last form is needed where a request carries something
  // JSON cannot hold, such as the return function of the shop row.
  const std::vector<Case> cases = {
      {Payload::named("scenes_package_view").with("data", 4), "BackpackSceneManager", "BackpackListPopuoView", "page",
       4},
      {Payload::named("scenes_bright_view").with("data", 12), "BrightSceneManager", "BrightListPopuoView", "pointId", 12},
      {Payload::named("scenes_activity_view").with("data", {{"name", 1006}}), "ActivitySceneManager",
       "WealthActivityPopuoView", "panelName", "game1006_panel"},
      {Payload::named("scenes_athletics_view").with("data", {{"eName", "athletics_rank_pk_fight_view"}}),
       "AthleticsSceneManager", "ARankFightListPopuoView", nullptr, nullptr},
      {Payload::named("scenes_pvp_rank_view"), "PvpRankSceneManager", "PvpRankPopuoView", "page", 0},
      {Payload::named("scenes_streng_sell_view")
           .withAny("data", Payload::named("streng_break_view").withAny("data", Payload().with("card", {{"id", 9}}))),
       "StrengthenSceneManager", "StrengthenBreakPopuoView", "card", json{{"id", 9}}},
      {Payload::named("scenes_shop_view")
           .withAny("data", Payload::named("smoke_list_view").withAny("returnFun", std::function<void()>([] {}))),
       "ShopSceneManager", "SmokeListPopuoView", nullptr, nullptr},
      {Payload::named("scenes_wanted_view").with("data", {{"name", "all_wanted_view"}, {"data", {{"currStep", 3}}}}),
       "WantedSceneManager", "WantedPopuoView", "currStep", 3},
      {Payload::named("scenes_bandits_view").with("data", {{"name", "bandits_list_view"}, {"time", 12}}),
       "BanditsSceneManager", "BanditsListPopuoView", "time", 12},
      {Payload::named("scenes_email_view"), "EmailSceneManager", "MailListPopuoView", nullptr, nullptr},
      {Payload::named("scenes_friend_view"), "FriendSceneManager", "FriendListPopuoView", nullptr, nullptr},
      {Payload::named("scenes_fund_view"), "FundSceneManager", "FundListPopuoView", nullptr, nullptr},
      {Payload::named("scenes_pata_view"), "PataSceneManager", "PataMainView", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const std::string screen = c.request.name();
    // The test does not close anything between rows, so the layer itself must remove the old scene
    // before the child count can be 1.
    GameSignals::scenesViewSignal.dispatch(c.request);
    auto scene = shown();
    // Stops the test here, since the checks below dereference the scene.
    ASSERT_TRUE(scene) << screen;
    EXPECT_EQ(scene->name(), c.manager) << screen;
    EXPECT_EQ(stack.app->sceneView->numChildren(), 1) << screen << ": the previous scene went";
    EXPECT_EQ(scene->viewClass(), c.view) << screen;
    // The argument is looked up by the row's key, for example pointId, which must be 12 for the
    // story map.
    if (c.key && scene->view()) {
      EXPECT_EQ(scene->view()->args().value(c.key), c.value) << screen;
    }
  }
}

}  // namespace
}  // namespace dorvane
