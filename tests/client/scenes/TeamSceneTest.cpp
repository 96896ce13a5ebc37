// The line-up scene: the line it focuses, the choosers that replace the list, and the return.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/SubViewRegistry.h"
#include "application/view/ui/components/team/TeamSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

class TeamScene : public testing::SceneFixture {};

// A line-up list of the test's own, registered as the line-up's list will be.
class TestTeamList : public FeatureSubView {
 public:
  using FeatureSubView::FeatureSubView;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  void delPanel() override { ++delPanels; }
  std::string shortName() const override { return "TeamListPopuoView"; }
  int delPanels = 0;
};

// Registers the test's list for the test's length only.
struct RegisteredTeamList {
  RegisteredTeamList() {
    SubViewRegistry::add("team", "TeamListPopuoView",
                         [](const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args) {
                           return std::make_shared<TestTeamList>(name, std::move(host), args);
                         });
  }
  ~RegisteredTeamList() { SubViewRegistry::remove("team", "TeamListPopuoView"); }
};

TEST_F(TeamScene, LineUpFocusesTheLineItWasOpenedWith) {
  struct Case {
    const char* what;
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
    BottomManager::getInstance().initData("scenes_wanted_view", json{{"name", "setp_wanted_view"}});
    auto team = c.data ? openWith<TeamSceneManager>(*c.data) : open<TeamSceneManager>();
    EXPECT_EQ(team->viewClass(), "TeamListPopuoView") << c.what;
    ASSERT_TRUE(team->view());
    EXPECT_EQ(team->view()->args().value("index"), c.index) << c.what;
    EXPECT_TRUE(team->view()->args().fn<void()>("close")) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_team_view") << c.what;
    EXPECT_EQ(BottomManager::getInstance().nameSigin(), "") << c.what << ": the return screen is cleared";
    team->delPanel();
    team->removeFromParent(true);
  }
}

TEST_F(TeamScene, LineUpChoosersReplaceTheListAndReadOnlyTheirKeys) {
  auto team = open<TeamSceneManager>();
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view").with("data", {{"index", 2}}));
  EXPECT_EQ(team->viewClass(), "TeamCardListPopuoView");
  EXPECT_EQ(team->view()->args().value("index"), 2);
  EXPECT_EQ(count(*team, "TeamListPopuoView"), 0);

  GameSignals::teamViewSignal.dispatch(
      Payload::named("toll_equip_list_view").with("data", {{"index", 1}, {"place", 3}, {"equip", 9007199254740.0}}));
  EXPECT_EQ(team->viewClass(), "TeamEquipListPopuoView");
  EXPECT_EQ(team->view()->args().value("place"), 3);
  EXPECT_DOUBLE_EQ(team->view()->args().value("equip").get<double>(), 9007199254740.0);

  GameSignals::teamViewSignal.dispatch(Payload::named("toll_equip_list_view"));
  EXPECT_FALSE(team->view()) << "without data the chooser goes and none is built";
  EXPECT_EQ(team->numChildren(), 0);

  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"card", 5}, {"place", 1}}));
  EXPECT_EQ(team->view()->args().value("index"), 0) << "only the index is read";
  EXPECT_EQ(*team->textureGroup(), (Groups{"teamUi"}));
}

TEST_F(TeamScene, LineUpReturnLeadsToTheScreenItCameFromElseTheHall) {
  testing::Requests scenes(GameSignals::scenesViewSignal);
  testing::Requests team(GameSignals::teamViewSignal);
  auto withBack = openWith<TeamSceneManager>(
      json{{"backName", "scenes_wanted_view"}, {"backData", {{"name", "setp_wanted_view"}}}});
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view"));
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
  scenes.seen.clear();
  auto plain = openWith<TeamSceneManager>(json{{"backName", "scenes_bright_view"}, {"backData", nullptr}});
  plain->goBack();
  ASSERT_EQ(scenes.seen.size(), 1u);
  EXPECT_EQ(scenes.seen[0].name(), "scenes_bright_view");
  EXPECT_FALSE(scenes.seen[0].has("data")) << "no data without return data";
}

TEST_F(TeamScene, ARegisteredListIsWhatTheSceneBuildsWhileTheChoosersStayHosts) {
  std::optional<RegisteredTeamList> registered(std::in_place);
  auto team = openWith<TeamSceneManager>(json{{"index", 2}});
  auto list = std::dynamic_pointer_cast<TestTeamList>(team->view());
  ASSERT_TRUE(list) << "the registry's view, not a stand-in";
  EXPECT_EQ(team->viewClass(), "TeamListPopuoView");
  EXPECT_EQ(list->args().value("index"), 2) << "with the scene's arguments";
  EXPECT_TRUE(list->args().fn<void()>("close"));
  EXPECT_EQ(list->parent(), team.get());
  EXPECT_FALSE(list->getChildByName("viewLabel")) << "a real view draws itself";

  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view").with("data", {{"index", 1}}));
  auto chooser = host(team->view());
  ASSERT_TRUE(chooser) << "nothing is registered for the card chooser";
  EXPECT_EQ(chooser->shortName(), "TeamCardListPopuoView");
  EXPECT_EQ(list->delPanels, 1) << "the list was closed";
  EXPECT_FALSE(list->parent());

  registered.reset();
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view"));
  ASSERT_TRUE(host(team->view())) << "unregistered, the list is a stand-in again";
  EXPECT_EQ(team->viewClass(), "TeamListPopuoView");
}

TEST_F(TeamScene, TheSceneLayerOpensItOnTheViewItsCallerAsks) {
  expectRouted(Payload::named("scenes_team_view").with("data", {{"index", 3}, {"backName", nullptr}, {"backData", nullptr}}),
               "TeamSceneManager", "TeamListPopuoView", "index", 3);
}

}  // namespace
}  // namespace dorvane
