// The story map, tower, wanted, bandits, activity and fund scenes: the story map's chain from its
// background to the heads-up panel and its plot switch, the wanted step textures, the activity
// panels and their placement, and the side controls wired.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ui/components/activity/ActivityHallList.h"
#include "application/view/ui/components/activity/ActivitySceneManager.h"
#include "application/view/ui/components/bandits/BanditsSceneManager.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "application/view/ui/components/fund/FundSceneManager.h"
#include "application/view/ui/components/pata/PataSceneManager.h"
#include "application/view/ui/components/wanted/WantedSceneManager.h"
#include "engine/display/Texture.h"
#include "tests/client/scenes/SceneFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using Groups = std::vector<std::string>;

// Follows several scene managers from the open request to the view, its arguments, the bottom bar
// and the texture group. A scene is opened with or without a payload, later requests arrive over
// its signal, and recorders show what it sends out itself. The activity list, the image table and
// the bottom bar are singletons, so what one test puts there can reach the next. TearDown
// therefore empties the list and the image table, and tests that open several scenes in turn close
// and remove the earlier ones first.
class PveShopScenes : public testing::SceneFixture {
 protected:
  void TearDown() override {
    ActivityHallList::getInstance().setList({});
    GameConfig::getInstance().setImgXml(nullptr);
  }
};

TEST_F(PveShopScenes, StoryMapHandsTheOpenedPointToItsPanelAfterTheMapBackground) {
  // The recorders connect before the map opens, because the background request goes out during
  // opening and would otherwise be missed.
  testing::Requests backgrounds(GameSignals::brightBgViewSignal);
  testing::Requests guide(GameSignals::guideSignal);
  auto map = open<BrightSceneManager>(Payload().with("data", 12));
  ASSERT_EQ(backgrounds.seen.size(), 1u) << "the current map's background is asked for first";
  EXPECT_TRUE(backgrounds.seen[0].fn<void()>("onComplete"));
  ASSERT_TRUE(map->tolltageView());
  EXPECT_EQ(map->getChildIndex(map->tolltageView().get()), 0) << "the map lies under everything";
  EXPECT_EQ(map->viewClass(), "BrightListPopuoView");
  EXPECT_EQ(map->view()->args().value("pointId"), 12);
  EXPECT_TRUE(barShown());
  EXPECT_EQ(BottomManager::getInstance().btnName(), "scenes_bright_view");
  EXPECT_EQ(BottomManager::getInstance().nameSigin(), "scenes_bright_view");

  // The panel opening with a point asks for that point's plot dialogue through the switch.
  GameSignals::brightBottomViewSignal.dispatch(false, 12);
  // The false signal with point 12 locks the panel and sends one guide request for that point. The
  // true signal below unlocks it and sends none, so the recorder still holds one.
  EXPECT_FALSE(map->view()->touchable());
  ASSERT_EQ(guide.seen.size(), 1u);
  EXPECT_EQ(guide.seen[0].name(), "guide_view");
  EXPECT_EQ(guide.seen[0].value("pointId"), 12);
  GameSignals::brightBottomViewSignal.dispatch(true);
  EXPECT_TRUE(map->view()->touchable());
  EXPECT_EQ(guide.seen.size(), 1u);
  EXPECT_EQ(*map->textureGroup(), (Groups{"BrightIcon", "Bright_map", "gutUi"}));

  map->delPanel();
  EXPECT_EQ(GameSignals::brightTollgeteSignal.numListeners(), 0u);
  EXPECT_EQ(GameSignals::brightBgViewSignal.numListeners(), 1u) << "only the recorder";
  // The first map leaves the layer before a second one opens, so the two do not share it.
  map->removeFromParent(true);
  auto plain = open<BrightSceneManager>();
  EXPECT_EQ(plain->view()->args().value("pointId"), 0) << "no payload gives point 0";
}

// The three kinds of popup replace one another in a single overlay slot. A replaced popup must
// have its delPanel() called once and lose its parent, while the list panel below stays as it is.
TEST_F(PveShopScenes, StoryMapStagePopupsShareOneSlot) {
  auto map = open<BrightSceneManager>();
  GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", 4));
  // The local pointer outlives the slot, so the close count of the replaced popup can still be
  // read.
  auto gate = map->overlay();
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->shortName(), "TollgatePopuoView");
  EXPECT_EQ(gate->args().value("point_id"), 4);

  GameSignals::brightViewSignal.dispatch(Payload::named("toll_show_scenes_view").with("point_id", 4).with("level", 2));
  EXPECT_EQ(gate->delPanelCount(), 1) << "the stage popup closes first";
  EXPECT_FALSE(gate->parent());
  EXPECT_EQ(map->overlayClass(), "TollgateShowPopuoView");
  EXPECT_EQ(map->overlay()->args().value("level"), 2);

  auto sweep = map->overlay();
  GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", 4));
  EXPECT_EQ(sweep->delPanelCount(), 1);
  EXPECT_EQ(map->overlayClass(), "TollgatePopuoView");

  GameSignals::brightViewSignal.dispatch(Payload::named("bright_famou_scenes_view").with("mapId", 3).with("famou", 17));
  EXPECT_EQ(map->overlayClass(), "BrightFamouPopuoView");
  EXPECT_EQ(map->overlay()->args().value("famou"), 17);
  EXPECT_EQ(count(*map, "BrightListPopuoView"), 1) << "the panel stays under the popups";
  map->overlay()->close();
  EXPECT_FALSE(map->overlay());
  // The stage popup was opened twice, yet Bright_toll appears once: a name already in the group is
  // not added again.
  EXPECT_EQ(*map->textureGroup(), (Groups{"BrightIcon", "Bright_map", "Bright_toll", "Bright_show", "Bright_Famou"}));
}

// Prepares three image ids for the step requests: 801 and 802 lead to a name and a loaded texture,
// while 803 leads to a name with no texture behind it. An id such as 999 has no entry at all, so
// both ways a lookup can fail are covered.
class WantedSteps : public PveShopScenes {
 protected:
  void SetUp() override {
    PveShopScenes::SetUp();
    GameConfig::getInstance().setImgXml(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
        R"(<images><image imageId="801" imageName="wantedStepA" imagePath="res/a.png"/>)"
        R"(<image imageId="802" imageName="wantedStepB" imagePath="res/b.png"/>)"
        R"(<image imageId="803" imageName="wantedStepMissing" imagePath="res/c.png"/></images>)")));
    // Four by four pixels at four bytes each make 64 bytes, all 0xff.
    const std::vector<std::uint8_t> px(4 * 4 * 4, 0xff);
    auto& store = GameConfig::getInstance().assetManager();
    store.addTexture("wantedStepA", a = engine::Texture::fromPixels(4, 4, px.data()));
    store.addTexture("wantedStepB", b = engine::Texture::fromPixels(4, 4, px.data()));
  }
  // The asset manager belongs to the GameConfig singleton, so the textures are taken out by name
  // or they would still be found by later tests.
  void TearDown() override {
    auto& store = GameConfig::getInstance().assetManager();
    store.removeTexture("wantedStepA");
    store.removeTexture("wantedStepB");
    PveShopScenes::TearDown();
  }
  // Builds a step request with fixed step data and the given image ids, so tests vary only the
  // path.
  static Payload step(const json& path) {
    return Payload::named("setp_wanted_view").with("data", {{"currStep", 2}, {"currTime", 30}}).with("pathArr", path);
  }
  std::shared_ptr<engine::Texture> a, b;
};

TEST_F(WantedSteps, StepTexturesFollowThePathAndTheRequestKeepsItsList) {
  // The payload is nested: the outer data names the first view, and the inner data holds what that
  // view is given.
  auto wanted =
      open<WantedSceneManager>(Payload().with("data", {{"name", "all_wanted_view"}, {"data", {{"currStep", 1}}}}));
  EXPECT_EQ(wanted->viewClass(), "WantedPopuoView");
  EXPECT_EQ(wanted->view()->initCommonCount(), 1);
  EXPECT_FALSE(barShown()) << "the poster makes no bar request";

  // The request is const and sent twice. The manager turns ids into textures in its own list, so
  // the pathArr of the request must still read 801, 802 afterwards.
  const Payload request = step({801, 802});
  GameSignals::wantedViewSignal.dispatch(request);
  ASSERT_EQ(wanted->viewClass(), "WantedFightPopuoView");
  auto textures = wanted->view()->args().shared<WantedSceneManager::TextureList>("textureArr");
  ASSERT_TRUE(textures);
  EXPECT_EQ(textures, wanted->textureArr()) << "the manager's one list";
  // The order follows the path: 801 gives wantedStepA and so a, 802 gives wantedStepB and so b.
  EXPECT_EQ(*textures, (WantedSceneManager::TextureList{a, b}));
  EXPECT_EQ(request.value("pathArr"), json({801, 802})) << "the request keeps its ids";
  EXPECT_EQ(wanted->view()->args().value("currStep"), 2);
  EXPECT_EQ(wanted->view()->initCommonCount(), 1);
  EXPECT_TRUE(barShown());
  EXPECT_EQ(BottomManager::getInstance().nameSigin(), "scenes_wanted_view");
  EXPECT_EQ(*wanted->textureGroup(), (Groups{"wantedUi", "wantedStepA", "wantedStepB"}));

  // The bar's line-up button now leads to the line-up with this step as the way back.
  // (The scene layer is held still, so the request is only recorded.)
  testing::Requests scenes(GameSignals::scenesViewSignal);
  stack.app->sceneView->setTouchable(false);
  BottomManager::getInstance().setBtnName("");
  BottomManager::getInstance().touchFun("mainLineUp_btn");
  stack.app->sceneView->setTouchable(true);
  ASSERT_EQ(scenes.names(), (std::vector<std::string>{"scenes_team_view"}));
  const json& data = scenes.seen[0].value("data");
  EXPECT_EQ(data.value("backName", ""), "scenes_wanted_view");
  // The way back is a complete request nested in the data: the view name, and under its own data
  // the step number 2 to open it with.
  EXPECT_EQ(data["backData"].value("name", ""), "setp_wanted_view");
  EXPECT_EQ(data["backData"]["data"].value("currStep", 0), 2);

  // With the path cut to 802 the list must be just b. Had it not been emptied first, it would hold
  // a, b, b.
  GameSignals::wantedViewSignal.dispatch(step(json::array({802})));
  EXPECT_EQ(*wanted->textureArr(), (WantedSceneManager::TextureList{b})) << "emptied and refilled";
  GameSignals::wantedViewSignal.dispatch(request);
  EXPECT_EQ(*wanted->textureArr(), (WantedSceneManager::TextureList{a, b})) << "the same request serves again";
}

// One missing texture anywhere in the path stops the whole step: the poster stays and no bar is
// requested. The first path fails on its second id, after 801 was found, and the second path fails
// on its first.
TEST_F(WantedSteps, AStepBackgroundThatCannotBeFoundEndsTheChain) {
  auto wanted = open<WantedSceneManager>(Payload().with("data", {{"name", "all_wanted_view"}}));
  BottomManager::getInstance().initData();
  for (const json& path : {json({801, 999}), json({803, 801})}) {
    GameSignals::wantedViewSignal.dispatch(step(path));
    EXPECT_EQ(wanted->viewClass(), "WantedPopuoView") << path;
    EXPECT_FALSE(barShown()) << path;
    EXPECT_EQ(BottomManager::getInstance().nameSigin(), "") << path;
  }
}

// initCommon is counted on the view, not on the manager. The first view reaches 2 because an
// unhandled name leaves it in place and still wires it again, and the list that replaces it starts
// over at 1.
TEST_F(PveShopScenes, BanditsWireTheSideControlsAfterEveryRequest) {
  auto bandits = open<BanditsSceneManager>(
      Payload().with("data", {{"name", "random_bandits_view"}, {"time", 40}, {"bandit", {{"id", 5}}}}));
  EXPECT_EQ(bandits->viewClass(), "RandomBanditsPopuoView");
  EXPECT_EQ(bandits->view()->args().value("bandit").value("id", 0), 5) << "the view gets the whole payload";
  EXPECT_EQ(bandits->view()->initCommonCount(), 1);
  auto met = bandits->view();
  GameSignals::banditsViewSignal.dispatch(Payload::named("updata_bandits_time"));
  EXPECT_EQ(bandits->view(), met);
  EXPECT_EQ(met->initCommonCount(), 2) << "also after a name it does not handle";
  GameSignals::banditsViewSignal.dispatch(Payload::named("bandits_list_view").with("data", {{"time", 0}}));
  EXPECT_EQ(bandits->viewClass(), "BanditsListPopuoView");
  EXPECT_EQ(bandits->view()->initCommonCount(), 1);
  EXPECT_EQ(*bandits->textureGroup(), (Groups{"banditsUi"}));
}

TEST_F(PveShopScenes, ActivityPlacementCentresThePanelUnderTheTabsWhenThereIsRoom) {
  struct Case {
    double panelHeight, separatorBefore;
    bool level;
    double separator, panel;
  };
  // In these rows the panel lies 10 below the separator. With 1000 and 100 passed in, panel
  // heights 600 and 821 both give 139.5 and 149.5, while 900 does not fit and keeps the earlier
  // separator of 110 or 139.5. The level flag overrides all that and gives 110 and 120, whatever
  // the height or the earlier separator.
  const Case cases[] = {
      {600, 110, false, 139.5, 149.5},   {900, 110, false, 110, 120}, {821, 110, false, 139.5, 149.5},
      {900, 139.5, false, 139.5, 149.5},  // no room: the separator stays where the last panel put it
      {600, 139.5, true, 110, 120},      {900, 110, true, 110, 120},
  };
  for (const auto& c : cases) {
    const auto at = ActivitySceneManager::place(1000, 100, c.panelHeight, c.separatorBefore, c.level);
    EXPECT_DOUBLE_EQ(at.separatorY, c.separator) << c.panelHeight << " level " << c.level;
    EXPECT_DOUBLE_EQ(at.panelY, c.panel) << c.panelHeight << " level " << c.level;
  }
}

TEST_F(PveShopScenes, ActivityHallOpensThePanelOfTheActivityAsked) {
  std::vector<json> rows;
  // The tab index is the position in this list, not the id: 1003 is at 0, 1006 at 1 and 1005 at 3.
  // The ids are out of order so that a sorted list would give other tabs.
  for (int id : {1003, 1006, 1001, 1005, 1002, 1004}) rows.push_back({{"activityImg", id}, {"activityId", id - 1000}});
  ActivityHallList::getInstance().setList(rows);
  struct Case {
    const char* what;
    std::optional<json> data;
    const char* panel;
    int tab;
  };
  // A name of 0 and a missing payload both fall back to the first row, 1003, and so to tab 0.
  const Case cases[] = {
      {"wealth", json{{"name", 1006}}, "WealthActivityPopuoView", 1},
      {"first", json{{"name", 0}}, "NowActivityPopuoView", 0},
      {"no payload", std::nullopt, "NowActivityPopuoView", 0},
      {"level packs", json{{"name", 1005}}, "LevelActivityListPopuoView", 3},
  };
  for (const auto& c : cases) {
    auto hall = c.data ? openWith<ActivitySceneManager>(*c.data) : open<ActivitySceneManager>();
    ASSERT_TRUE(hall->panel()) << c.what;
    EXPECT_EQ(hall->viewClass(), c.panel) << c.what;
    EXPECT_EQ(hall->getChildIndex(hall->panel().get()), 0) << c.what << ": under the tabs and the separator";
    ASSERT_TRUE(hall->tabBar());
    EXPECT_EQ(hall->tabBar()->args().value("index"), c.tab) << c.what;
    EXPECT_TRUE(hall->separator()) << c.what;
    EXPECT_TRUE(barShown()) << c.what;
    // Closing and removing the hall in each round keeps it from answering the requests of the next
    // one.
    hall->delPanel();
    hall->removeFromParent(true);
  }

  auto hall = openWith<ActivitySceneManager>(json{{"name", 1005}});
  EXPECT_EQ(hall->panel()->initLevelCount(), 1);
  // This is the level placement again: the separator sits 10 under the tabs and the panel 10 under
  // that, hence 20.
  EXPECT_FLOAT_EQ(hall->panel()->y(), hall->tabBar()->height() + 20);
  auto tabs = hall->tabBar();
  auto levels = hall->panel();
  // A request to an open hall changes only the panel: the tab bar stays the same object, the old
  // panel is closed once and detached, and the activity row is passed on with a panel name built
  // around 1006.
  GameSignals::activityViewSignal.dispatch(Payload().with("name", 1006).with("activity", rows[1]));
  EXPECT_EQ(hall->viewClass(), "WealthActivityPopuoView");
  EXPECT_EQ(hall->tabBar(), tabs) << "the tabs are built once";
  EXPECT_FALSE(levels->parent());
  EXPECT_EQ(levels->delPanelCount(), 1);
  EXPECT_EQ(hall->panel()->args().value("panelName"), "game1006_panel");
  EXPECT_EQ(hall->panel()->args().value("activity"), rows[1]);
  EXPECT_EQ(*hall->textureGroup(), (Groups{"GameActivity", "suitUi", "wealthActivity"}));
}

// Asking for 1006 with an empty list finds no row, so no panel is built and its textures are not
// added. The tabs and the bar must still come, or the player could not leave.
TEST_F(PveShopScenes, ActivityHallWithNothingListedStillOpens) {
  auto hall = openWith<ActivitySceneManager>(json{{"name", 1006}});
  EXPECT_FALSE(hall->panel());
  EXPECT_TRUE(hall->tabBar()) << "the hall loaded its tabs and settled";
  EXPECT_TRUE(barShown()) << "the way out";
  EXPECT_EQ(*hall->textureGroup(), (Groups{"GameActivity"}));
}

TEST_F(PveShopScenes, FundAndTowerShowTheirOneView) {
  auto fund = open<FundSceneManager>();
  EXPECT_EQ(fund->viewClass(), "FundListPopuoView");
  EXPECT_FALSE(fund->view()->args().has("close")) << "the fund list takes no arguments";
  EXPECT_TRUE(barShown());
  // Compared by pointer below, so a list rebuilt by the unknown name would be noticed.
  auto list = fund->view();
  GameSignals::fundViewSignal.dispatch(Payload::named("updata_fund_list"));
  EXPECT_EQ(fund->view(), list) << "an unknown name keeps the view";
  EXPECT_FALSE(barShown()) << "and still reloads";
  EXPECT_EQ(*fund->textureGroup(), (Groups{"fundUi"}));
  // The fund scene is closed and taken out first, so the tower opens without it in the layer.
  fund->delPanel();
  fund->removeFromParent(true);

  auto tower = open<PataSceneManager>();
  EXPECT_EQ(tower->viewClass(), "PataMainView");
  EXPECT_TRUE(tower->view()->args().value("level").is_number());
  GameSignals::pataSignal.dispatch(Payload::named("updata_pata_main_view"));
  EXPECT_EQ(tower->viewClass(), "PataMainView");
  EXPECT_EQ(*tower->textureGroup(), (Groups{"pataUi"}));
}

}  // namespace
}  // namespace dorvane
