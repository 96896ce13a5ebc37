// The line-up scene: the line-up screen it opens on with the line in focus, the choosers that
// replace it, the rebuild after every line-up reply, and the way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"
#include "application/view/ui/components/team/TeamSceneManager.h"
#include "application/RegisterClass.h"
#include "application/register/FeatureClasses.h"
#include "application/view/ui/components/SubViewRegistry.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Opens a TeamSceneManager and moves it between the line-up list and its choosers over
// teamViewSignal. Switching builds a new view and drops the old one, so the tests hold on to the
// earlier pointer to see that it lost its parent. The data given at opening has two uses: its
// index sets the line in focus, and its backName and backData say where goBack() leads from the
// list. One test puts its own list into the sub-view registry and must restore the real classes
// afterwards, as the registry is shared.
class TeamScene : public testing::SceneFixture {
 protected:
  // Null when the scene has no view or one of another class, so a test can use it to check the
  // type and to reach the view's own methods.
  template <typename V>
  static std::shared_ptr<V> viewOf(const TeamSceneManager& team) {
    return std::dynamic_pointer_cast<V>(team.view());
  }
};

// A line-up list of the test's own, registered over the line-up's for the test's length.
class TestTeamList : public FeatureSubView {
 public:
  using FeatureSubView::FeatureSubView;
  // The overrides do nothing, so the scene can build and drop this view without it drawing or
  // loading anything.
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  // Counts instead of cleaning up, which lets a test tell that the scene closed the view and did
  // so once.
  void delPanel() override { ++delPanels; }
  std::string shortName() const override { return "TeamListPopuoView"; }
  int delPanels = 0;
};

// Ties the replacement to a scope. The constructor registers under the same group and name as the
// real list, so the later entry takes its place, and the destructor registers the line-up's
// classes again, even when a failed ASSERT leaves the test early.
struct RegisteredTeamList {
  RegisteredTeamList() {
    SubViewRegistry::add("team", "TeamListPopuoView",
                         [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
                           return std::make_shared<TestTeamList>(name, std::move(host), args);
                         });
  }
  // The line-up's own classes come back.
  ~RegisteredTeamList() { registerLineUpClasses(RegisterClass::getInstance()); }
};

TEST_F(TeamScene, LineUpFocusesTheLineItWasOpenedWith) {
  struct Case {
    const char* what;
    // Empty means the scene is opened with no payload at all, which is not the same as a payload
    // that lacks an index.
    std::optional<json> data;
    int index;
  };
  const Case cases[] = {
      {"index 3", json{{"index", 3}}, 3},
      {"index 0", json{{"index", 0}}, 0},
      {"no payload", std::nullopt, 0},
      {"a return screen only", json{{"backName", "scenes_bright_view"}, {"backData", nullptr}}, 0},
  };
  for (const auto& c : cases) {
    // Plants a return screen in the bar first. Without it, the empty nameSigin() expected below
    // would prove nothing, as it could have been empty from the start.
    BottomManager::getInstance().initData("scenes_wanted_view", json{{"name", "setp_wanted_view"}});
    auto team = c.data ? openWith<TeamSceneManager>(*c.data) : open<TeamSceneManager>();
    EXPECT_EQ(team->viewClass(), "TeamListPopuoView") << c.what;
    auto list = viewOf<TeamListPopuoView>(*team);
    ASSERT_TRUE(list) << c.what << ": the line-up's own screen, not a stand-in";
    EXPECT_EQ(list->slot(), c.index) << c.what;
    EXPECT_TRUE(list->hasClose()) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_team_view") << c.what;
    EXPECT_EQ(BottomManager::getInstance().nameSigin(), "") << c.what << ": the return screen is cleared";
    // Ends this scene before the next row opens its own, so that two scenes do not share the
    // signal and the layer.
    team->delPanel();
    team->removeFromParent(true);
  }
}

// Walks one scene through its views in turn: list, hero chooser, equipment chooser, no view, then
// list again. A chooser takes its slot, line, place and equipment id from the request's data.
TEST_F(TeamScene, ChoosersReplaceTheListAndReadOnlyTheirKeys) {
  auto team = open<TeamSceneManager>();
  auto first = viewOf<TeamListPopuoView>(*team);
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view").with("data", {{"index", 2}}));
  EXPECT_EQ(team->viewClass(), "TeamCardListPopuoView");
  auto heroes = viewOf<TeamCardListPopuoView>(*team);
  ASSERT_TRUE(heroes);
  EXPECT_EQ(heroes->slot(), 2);
  EXPECT_FALSE(first->parent()) << "the list went";
  EXPECT_EQ(team->numChildren(), 1);

  // The equipment id is far above the 32-bit range (about 2.1 billion for a signed int), so it has
  // to travel as a double to arrive whole.
  GameSignals::teamViewSignal.dispatch(
      Payload::named("toll_equip_list_view").with("data", {{"index", 1}, {"place", 3}, {"equip", 9007199254740.0}}));
  EXPECT_EQ(team->viewClass(), "TeamEquipListPopuoView");
  auto equip = viewOf<TeamEquipListPopuoView>(*team);
  ASSERT_TRUE(equip);
  EXPECT_EQ(equip->line(), 1);
  EXPECT_EQ(equip->place(), 3);
  EXPECT_DOUBLE_EQ(equip->equipId(), 9007199254740.0);

  // The old chooser is removed although no new one can be built, so the scene is left without
  // children instead of showing stale content.
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_equip_list_view"));
  EXPECT_FALSE(team->view()) << "without data the chooser goes and none is built";
  EXPECT_EQ(team->numChildren(), 0);

  // Recovers from the empty state. The data has a card and a place but no index, so the slot is 0
  // and not 5 or 1.
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"card", 5}, {"place", 1}}));
  ASSERT_TRUE(viewOf<TeamListPopuoView>(*team));
  EXPECT_EQ(viewOf<TeamListPopuoView>(*team)->slot(), 0) << "only the index is read";
  EXPECT_EQ(*team->textureGroup(), (Groups{"teamUi"}));
  team->delPanel();
  EXPECT_EQ(GameSignals::teamViewSignal.numListeners(), 0u);
}

// Asks for the list while the list is already showing. The scene does not reuse the view; it
// builds another on the slot the request gives.
TEST_F(TeamScene, EveryLineUpReplyBuildsAFreshScreenOnItsSlot) {
  auto team = open<TeamSceneManager>();
  auto before = viewOf<TeamListPopuoView>(*team);
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"index", 4}, {"card", 12}}));
  auto after = viewOf<TeamListPopuoView>(*team);
  ASSERT_TRUE(after);
  // Both pointers are still held, so the old object's address cannot have been reused and
  // different pointers do mean different views.
  EXPECT_NE(before, after);
  EXPECT_EQ(after->slot(), 4);
  EXPECT_FALSE(before->parent());
  team->delPanel();
}

TEST_F(TeamScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_team_view").with("data", {{"index", 3}, {"backName", nullptr}, {"backData", nullptr}}),
               "TeamSceneManager", "TeamListPopuoView", "index", 3);
  // expectRouted looks at the arguments; this looks at the built list, to show that the index 3
  // really became its slot.
  auto team = std::dynamic_pointer_cast<TeamSceneManager>(stack.app->sceneView->baseSprite);
  ASSERT_TRUE(team && viewOf<TeamListPopuoView>(*team));
  EXPECT_EQ(viewOf<TeamListPopuoView>(*team)->slot(), 3);
}

TEST_F(TeamScene, AViewRegisteredOverTheListIsWhatTheSceneBuilds) {
  // Held in an optional so that reset() can end the registration halfway through the test. If the
  // test stops before that, the optional's own destructor does the same.
  std::optional<RegisteredTeamList> registered(std::in_place);
  auto team = openWith<TeamSceneManager>(json{{"index", 2}});
  auto list = std::dynamic_pointer_cast<TestTeamList>(team->view());
  ASSERT_TRUE(list) << "the registry's view";
  EXPECT_EQ(list->args().value("index"), 2) << "with the scene's arguments";
  // The test passed no such function, so the scene added it to the arguments itself.
  EXPECT_TRUE(list->args().fn<void()>("close"));
  EXPECT_FALSE(list->getChildByName("viewLabel")) << "a real view draws itself";

  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view").with("data", {{"index", 1}}));
  EXPECT_TRUE(viewOf<TeamCardListPopuoView>(*team));
  EXPECT_EQ(list->delPanels, 1) << "the list was closed";
  EXPECT_FALSE(list->parent());

  // Restoring the registry does not touch a view that already exists. The next request looks the
  // class up afresh and gets the real list.
  registered.reset();
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view"));
  EXPECT_TRUE(viewOf<TeamListPopuoView>(*team)) << "the line-up's own list again";
  team->delPanel();
}

// Calls goBack() three times on one scene: from a chooser to the list, from the list to the stored
// return screen, and, with that used up, to the hall.
TEST_F(TeamScene, ReturnLeadsToTheScreenItCameFromElseTheHall) {
  testing::Requests scenes(GameSignals::scenesViewSignal);
  testing::Requests team(GameSignals::teamViewSignal);
  auto withBack = openWith<TeamSceneManager>(
      json{{"backName", "scenes_wanted_view"}, {"backData", {{"name", "setp_wanted_view"}}}});
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view"));
  // Drops the chooser request just sent, so that what is recorded next comes from goBack() alone.
  team.seen.clear();
  withBack->goBack();
  EXPECT_EQ(team.names(), (std::vector<std::string>{"team_list_view"})) << "a chooser leads to the list";
  withBack->goBack();
  ASSERT_EQ(scenes.seen.size(), 1u);
  EXPECT_EQ(scenes.seen[0].name(), "scenes_wanted_view");
  EXPECT_EQ(scenes.seen[0].value("data").value("name", ""), "setp_wanted_view");
  EXPECT_EQ(withBack->backName(), "") << "the return screen is used once";
  withBack->goBack();
  EXPECT_EQ(scenes.names().back(), "scenes_main_view");

  withBack->delPanel();
  withBack->removeFromParent(true);
  // Starts the record afresh, so that the count of one below covers the second scene alone.
  scenes.seen.clear();
  // A return screen whose backData is null. The request that goes back must then leave "data" out
  // altogether, not carry a null.
  auto plain = openWith<TeamSceneManager>(json{{"backName", "scenes_bright_view"}, {"backData", nullptr}});
  plain->goBack();
  ASSERT_EQ(scenes.seen.size(), 1u);
  EXPECT_EQ(scenes.seen[0].name(), "scenes_bright_view");
  EXPECT_FALSE(scenes.seen[0].has("data")) << "no data without return data";
}

}  // namespace
}  // namespace dorvane
