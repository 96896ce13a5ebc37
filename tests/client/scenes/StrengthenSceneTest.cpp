// The strengthening scene: the view each request asks for and the bar on all but the material list.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/strengthen/StrengthenCardPopuoView.h"
#include "application/view/ui/components/strengthen/StrengthenSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Sends a StrengthenSceneManager requests over strengthenViewSignal and checks the view, its
// arguments and the bottom bar after them. The view and the bar are decided separately: a request
// can change the bar and still leave the view as it was. The data under a request's "data" becomes
// the arguments of the view that is built.
class StrengthenScene : public testing::SceneFixture {};

TEST_F(StrengthenScene, StrengtheningShowsTheBarExceptOnTheMaterialList) {
  int back = 0;
  // Three levels deep once it is opened: the scene's "data" holds this request, its name picks the
  // view, and its own "data" holds the card and the callback that the view receives.
  Payload first =
      Payload::named("strengthen_card_view")
          .withAny("data",
                   Payload().with("card", {{"id", 7}}).withAny("returnFun", std::function<void()>([&] { ++back; })));
  auto streng = open<StrengthenSceneManager>(Payload().withAny("data", first));
  EXPECT_EQ(streng->viewClass(), "StrengthenCardPopuoView");
  EXPECT_TRUE(std::dynamic_pointer_cast<StrengthenCardPopuoView>(streng->view())) << "the screen itself, not a stand-in";
  EXPECT_EQ(streng->view()->args().value("card").value("id", 0), 7) << "the request's data goes to the view";
  ASSERT_TRUE(streng->view()->args().fn<void()>("returnFun"));
  EXPECT_TRUE(barShown());

  // The rows build on each other. The bar is up before the loop, so the first row shows it being
  // hidden and the second shows it coming back. The last name matches no view: the break screen
  // from the row before stays, yet the bar goes.
  const std::vector<std::tuple<const char*, const char*, bool>> steps = {
      {"streng_data_list_view", "StrengDataListPopuoView", false},
      {"strengthen_card_view", "StrengthenCardPopuoView", true},
      {"strengthen_equip_view", "StrengthenEquipPopuoView", true},
      {"streng_break_view", "StrengthenBreakPopuoView", true},
      {"updata_something", "StrengthenBreakPopuoView", false},
  };
  for (const auto& [name, cls, bar] : steps) {
    GameSignals::strengthenViewSignal.dispatch(Payload::named(name).with("data", {{"selectArr", json::array()}}));
    EXPECT_EQ(streng->viewClass(), cls) << name;
    // host() gives null for anything that is not a SubViewHost, so a null here means a real view
    // was built.
    EXPECT_FALSE(host(streng->view())) << name << ": the screen itself, not a stand-in";
    EXPECT_EQ(barShown(), bar) << name;
  }
  EXPECT_EQ(*streng->textureGroup(), (Groups{"strengthen_qianghua", "strengthen_data", "strengthen_break"}));
}

// Follows the card through both levels of "data": the view's arguments must hold {"id": 9} under
// "card".
TEST_F(StrengthenScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_streng_sell_view")
                   .withAny("data", Payload::named("streng_break_view").withAny("data", Payload().with("card", {{"id", 9}}))),
               "StrengthenSceneManager", "StrengthenBreakPopuoView", "card", json{{"id", 9}});
}

}  // namespace
}  // namespace dorvane
