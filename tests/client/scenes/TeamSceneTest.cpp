// The line-up scene: the line-up screen it opens on with the line in focus, the choosers that
// replace it, the rebuild after every line-up reply, and the way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/view/ui/components/team/TeamCardListPopuoView.h"
#include "application/view/ui/components/team/TeamEquipListPopuoView.h"
#include "application/view/ui/components/team/TeamListPopuoView.h"
#include "application/view/ui/components/team/TeamSceneManager.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

class TeamScene : public testing::SceneFixture {
 protected:
  template <typename V>
  static std::shared_ptr<V> viewOf(const TeamSceneManager& team) {
    return std::dynamic_pointer_cast<V>(team.currentView());
  }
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
    EXPECT_EQ(team->viewName(), "TeamListPopuoView") << c.what;
    auto list = viewOf<TeamListPopuoView>(*team);
    ASSERT_TRUE(list) << c.what;
    EXPECT_EQ(list->slot(), c.index) << c.what;
    EXPECT_TRUE(list->hasClose()) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_team_view") << c.what;
    EXPECT_EQ(BottomManager::getInstance().nameSigin(), "") << c.what << ": the return screen is cleared";
    team->delPanel();
    team->removeFromParent(true);
  }
}

TEST_F(TeamScene, ChoosersReplaceTheListAndReadOnlyTheirKeys) {
  auto team = open<TeamSceneManager>();
  auto first = viewOf<TeamListPopuoView>(*team);
  GameSignals::teamViewSignal.dispatch(Payload::named("toll_card_list_view").with("data", {{"index", 2}}));
  EXPECT_EQ(team->viewName(), "TeamCardListPopuoView");
  auto heroes = viewOf<TeamCardListPopuoView>(*team);
  ASSERT_TRUE(heroes);
  EXPECT_EQ(heroes->slot(), 2);
  EXPECT_FALSE(first->parent()) << "the list went";
  EXPECT_EQ(team->numChildren(), 1);

  GameSignals::teamViewSignal.dispatch(
      Payload::named("toll_equip_list_view").with("data", {{"index", 1}, {"place", 3}, {"equip", 9007199254740.0}}));
  EXPECT_EQ(team->viewName(), "TeamEquipListPopuoView");
  auto equip = viewOf<TeamEquipListPopuoView>(*team);
  ASSERT_TRUE(equip);
  EXPECT_EQ(equip->line(), 1);
  EXPECT_EQ(equip->place(), 3);
  EXPECT_DOUBLE_EQ(equip->equipId(), 9007199254740.0);

  GameSignals::teamViewSignal.dispatch(Payload::named("toll_equip_list_view"));
  EXPECT_FALSE(team->currentView()) << "without data the chooser goes and none is built";
  EXPECT_EQ(team->numChildren(), 0);

  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"card", 5}, {"place", 1}}));
  ASSERT_TRUE(viewOf<TeamListPopuoView>(*team));
  EXPECT_EQ(viewOf<TeamListPopuoView>(*team)->slot(), 0) << "only the index is read";
  EXPECT_EQ(*team->textureGroup(), (Groups{"teamUi"}));
  team->delPanel();
  EXPECT_EQ(GameSignals::teamViewSignal.numListeners(), 0u);
}

TEST_F(TeamScene, EveryLineUpReplyBuildsAFreshScreenOnItsSlot) {
  auto team = open<TeamSceneManager>();
  auto before = viewOf<TeamListPopuoView>(*team);
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"index", 4}, {"card", 12}}));
  auto after = viewOf<TeamListPopuoView>(*team);
  ASSERT_TRUE(after);
  EXPECT_NE(before, after);
  EXPECT_EQ(after->slot(), 4);
  EXPECT_FALSE(before->parent());
  team->delPanel();
}

TEST_F(TeamScene, TheRoutedSceneOpensTheLineUpOnTheSlotItsCallerAsks) {
  GameSignals::scenesViewSignal.dispatch(
      Payload::named("scenes_team_view").with("data", {{"index", 3}, {"backName", nullptr}, {"backData", nullptr}}));
  auto team = std::dynamic_pointer_cast<TeamSceneManager>(stack.app->sceneView->baseSprite);
  ASSERT_TRUE(team);
  EXPECT_EQ(team->viewName(), "TeamListPopuoView");
  ASSERT_TRUE(viewOf<TeamListPopuoView>(*team));
  EXPECT_EQ(viewOf<TeamListPopuoView>(*team)->slot(), 3);
}

TEST_F(TeamScene, ReturnLeadsToTheScreenItCameFromElseTheHall) {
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

}  // namespace
}  // namespace dorvane
