// The story map's screens on a headless stage with the shipped tables, layout and atlases: the
// stage nodes and their marker, the background cache, the stage popup, the heads-up panel and
// the plot dialogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/BrightProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/model/GutProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/view/BottomManager.h"
#include "application/view/GuideManager.h"
#include "application/view/ui/components/bright/AppBrightBgManager.h"
#include "application/view/ui/components/bright/BrightListPopuoView.h"
#include "application/view/ui/components/bright/GutGuideView.h"
#include "application/view/ui/components/bright/TBiaoJi.h"
#include "application/view/ui/components/bright/TollgatePopuoView.h"
#include "application/view/ui/components/bright/TolltageListPopuoView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/XmlDocument.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/TestDriver.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Runs the story map's views on a driven stage, wired to the real singletons for tables, progress,
// fights and layers. A typical test sets progress as "point,stars" text, builds a view through
// map, popup or hud, acts on it by direct calls or simulated taps, and then reads the view's state
// and the signals it sent. Animations and picture loads advance with the driver's frames, so
// results that depend on them need frames first. The singletons outlive a test, which is why
// TearDown undoes what the views left in them.
constexpr int kPlayer = 80031;

// What a named signal carried while the recorder lives.
struct Seen {
  // The callback holds this object's address, so a recorder must stay where it was built; a copy
  // would leave the signal writing into the first one.
  explicit Seen(GameSignals::Named& signal) : c(signal.add([this](const Payload& p) { seen.push_back(p); })) {}
  std::vector<Payload> seen;
  // Stands after seen, so it is built later and destroyed earlier, and the callback does not meet
  // a vector that is already gone.
  engine::Connection c;
};

// A tutorial step that waits for these reports, in this order.
void awaitReports(const std::vector<std::pair<std::string, int>>& reports, pugi::xml_document& doc) {
  // The caller owns the document because the entries handed to the manager hold pugi node handles,
  // which point into it. It has to live for as long as the reports are awaited.
  std::string xml = "<step>";
  for (const auto& [value, node] : reports) {
    xml.append("<action name=\"WaitEventAction\" value=\"");
    xml.append(value);
    xml.append("\" node=\"");
    xml.append(std::to_string(node));
    xml.append("\"/>");
  }
  xml.append("</step>");
  doc.load_string(xml.c_str());
  std::vector<TutorialEventManager::ActionEntry> entries;
  for (auto a : doc.child("step").children("action")) entries.push_back({"WaitEventAction", a});
  // Starts from 0, so that a later value of newbieSID can only come from a report that arrived.
  TutorialProxy::getInstance().newbieSID = 0;
  TutorialEventManager::getInstance().getActionFun(entries);
}

class StoryMapScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileSystem::getInstance().setAppDir(testing::builtAppDir());
    testing::loadShippedLayout();
    testing::loadShippedTables();
    GameConfig& config = GameConfig::getInstance();
    config.setImgXml(testing::shippedTable("imagexml"));
    config.setFightFinishConfig(testing::shippedTable("fightFinishMessagexml"));
    for (const char* atlas : {"Bright_map", "Bright_toll", "BrightIcon", "gutUi", "commonUi", "cardUi"})
      testing::addBuiltAtlas(config.assetManager(), atlas);
    AssetTextureManager::getInstance().setAssetManager(nullptr);
    // Clears what an earlier player left behind, the claim states of the fame rewards among it,
    // before this test's own player is set below.
    AppModelList::getInstance().cdataModel().bowOut();
    BrightProxy::getInstance().setbrightList(testing::shippedTable("mapxml"));
    TollgateProxy::getInstance().settollgateList(testing::shippedTable("pointxml"));
    GutProxy::getInstance().setGutList(testing::shippedTable("plotDialogueXml"));
    // The markup in the name lets the dialogue test see whether it is escaped. The other values
    // are picked for checks further down: 12 of 30 stamina fills 0.4 of the bar, and 200
    // experience at level 3 shows as 60.
    user = std::make_shared<UserObject>(json{{"uId", kPlayer}, {"uName", "阿<b>飞"}, {"gender", 0}, {"level", 3},
                                             {"exp", 200}, {"vit", 30}, {"currVit", 12}, {"money1", 100}});
    user->setLevel(3);
    AppModelList::getInstance().cdataModel().userObject = user;
    driver.stage()->addChild(root);
  }
  void TearDown() override {
    // Tweens are stopped first, so that none is left running on a view that the next step removes.
    engine::TweenEngine::getInstance().killAll();
    root->removeChildren(0, -1, true);
    AppBrightBgManager::getInstance().disposeBg();
    TBiaoJi::getInstance().delpanel();
    // The marker is one shared object that may hang under a stage node, so it is taken off its
    // parent here and not left to the next test.
    TBiaoJi::shared()->removeFromParent();
    auto& tolls = TollgateProxy::getInstance();
    tolls.isGut = false;
    tolls.toll.reset();
    tolls.setTollArr("");
    FightProxy::getInstance().dispose();
    TutorialEventManager::getInstance().enforceCloseTutorial();
    // Popups and dialogues switch the bottom bar's touches off. A test that ends with one still
    // open would otherwise pass a dead bar on to the next.
    BottomManager::getInstance().setTouchable(true);
    AppModelList::getInstance().cdataModel().bowOut();
  }

  // Stage nodes of a map, laid out without a background.
  std::shared_ptr<TolltageListPopuoView> map(int mapId) {
    auto view = std::make_shared<TolltageListPopuoView>();
    root->addChild(view);
    view->showTollgates(mapId);
    return view;
  }
  // Gives null when the map shows no such stage. Callers mostly use the result directly, so they
  // must name a stage of the map they laid out.
  static TolltageViewPtr node(const TolltageListPopuoView& view, int pointId) {
    for (const auto& n : view.nodes())
      if (n->toll()->pointId == pointId) return n;
    return nullptr;
  }
  // Without a close callback the payload has no "close" key at all. The frames let the popup
  // finish opening before a test looks at it.
  std::shared_ptr<TollgatePopuoView> popup(int pointId, std::function<void()> close = nullptr) {
    Payload args = Payload().with("point_id", pointId);
    if (close) args.withAny("close", close);
    auto view = std::make_shared<TollgatePopuoView>("scene", std::weak_ptr<BaseMediator>{}, args);
    root->addChild(view);
    driver.runFrames(20);
    return view;
  }
  std::shared_ptr<BrightListPopuoView> hud(int pointId = 0) {
    auto view = std::make_shared<BrightListPopuoView>("scene", std::weak_ptr<BaseMediator>{},
                                                      Payload().with("pointId", pointId));
    root->addChild(view);
    return view;
  }
  // The saved file keeps a map index under the player's id as text. The tests read it with -1 as
  // default, since 0 is a real index and means the first map.
  static json loginFile() { return AnalyzeJson::getInstance().getObject(GameConfig::getInstance().loginPath); }
  // A greyed object is recognised by having a filter set, whichever filter that is.
  static bool grey(const engine::DisplayObject& o) { return o.filter() != nullptr; }

  testing::FileRoots roots;
  engine::TestDriver driver;
  testing::KitScope kit{GameConfig::getInstance().assetManager()};
  testing::PromptLog prompts;
  std::shared_ptr<UserObject> user;
  std::shared_ptr<engine::Sprite> root = engine::Sprite::create();
};

TEST_F(StoryMapScreens, LockedStagesGreyAndListTheirConditionsWhileStarsAndTheMarkerFollowProgress) {
  // Entries are "point,stars" parted by semicolons. 810104 is listed with 0 stars, meaning not won
  // yet, and 810105 does not appear at all.
  TollgateProxy::getInstance().setTollArr("810101,3;810102,2;810103,2;810104,0");
  Seen views(GameSignals::brightViewSignal);
  auto view = map(800001);
  ASSERT_EQ(view->nodes().size(), 6u);
  for (const auto& n : view->nodes()) ASSERT_TRUE(n->missingControls().empty()) << n->missingControls().front();

  auto first = node(*view, 810101);
  EXPECT_TRUE(first->open()) << "pointOpen \"0\" is always open";
  auto two = node(*view, 810102);
  auto stars = two->panel()->sonDisplayAs<TPanel>("level_panel");
  ASSERT_EQ(stars->numChildren(), 3);
  EXPECT_FALSE(grey(*stars->getChildAt(0)));
  EXPECT_FALSE(grey(*stars->getChildAt(1)));
  EXPECT_TRUE(grey(*stars->getChildAt(2))) << "two stars bright, the third grey";
  EXPECT_FALSE(grey(*two));

  // 810105 needs 810103 at 2 stars (met) and 810104 at 1 (not met).
  auto locked = node(*view, 810105);
  EXPECT_FALSE(locked->open());
  EXPECT_TRUE(grey(*locked));
  locked->tap();
  ASSERT_EQ(prompts.entries.size(), 1u);
  // The prompt lists the conditions numbered from 1, including the one already met, and not just
  // what is still missing.
  EXPECT_EQ(prompts.entries[0].content, "寨门前哨开启条件:\n\n1：山神庙达到2星;\n2：溪边渡口达到1星;\n");
  EXPECT_EQ(prompts.entries[0].type, "ok");
  EXPECT_TRUE(views.seen.empty()) << "a locked stage only shows its conditions";

  // The open stage without stars holds the marker; the node placed from the map's bottom edge.
  EXPECT_TRUE(node(*view, 810104)->holdsMarker());
  EXPECT_TRUE(TBiaoJi::getInstance().playing());
  // The resting height is read before any frame runs. The marker moves up from there, towards
  // smaller y, by at most kTravel, and the bounds allow one step of kSpeed beyond either end.
  const float rest = TBiaoJi::getInstance().y();
  driver.runFrames(30);
  EXPECT_GE(TBiaoJi::getInstance().y(), rest - TBiaoJi::kTravel - TBiaoJi::kSpeed);
  EXPECT_LE(TBiaoJi::getInstance().y(), rest + TBiaoJi::kSpeed);
  EXPECT_NE(TBiaoJi::getInstance().y(), rest) << "it bobs";
  // This gives 444. The 1024 stands where the background test has the height of the loaded layer,
  // 2304, so without a background the nodes are placed as if the map were 1024 high.
  EXPECT_FLOAT_EQ(first->y(), 700 + 1024 - 1280);

  // A won stage opens its popup.
  first->tap();
  // Exactly one request: the tap on the locked stage before it added nothing.
  ASSERT_EQ(views.seen.size(), 1u);
  EXPECT_EQ(views.seen[0].name(), "toll_gate_scenes_view");
  EXPECT_EQ(views.seen[0].value("point_id"), 810101);
  EXPECT_EQ(TollgateProxy::getInstance().toll->pointId, 810101);
}

TEST_F(StoryMapScreens, ATypeOneStageNeverTakesTheMarkerAndAWantedPointShowsNoStars) {
  auto& tolls = TollgateProxy::getInstance();
  // The five stages before 810106 are won, which opens it. No other stage is left at 0 stars, so
  // the marker finds no other holder and ends up without a parent.
  tolls.setTollArr("810101,1;810102,1;810103,1;810104,1;810105,1");
  auto view = map(800001);
  EXPECT_TRUE(node(*view, 810106)->open());
  EXPECT_FALSE(node(*view, 810106)->holdsMarker()) << "a type-1 stage at 0 stars";
  EXPECT_FALSE(TBiaoJi::shared()->parent());

  tolls.setTollArr("810106,1;810201,1;810202,1;810203,1");
  int bottoms = 0;
  auto c = GameSignals::brightBottomViewSignal.add([&](bool, int) { ++bottoms; });
  Seen views(GameSignals::brightViewSignal);
  // The same view is laid out again for the other map, so nodes fetched earlier must not be used
  // any more and are looked up anew.
  view->showTollgates(800002);
  auto wanted = node(*view, 810204);
  ASSERT_TRUE(wanted);
  EXPECT_FALSE(wanted->panel()->sonDisplay("level_panel")->visible());
  EXPECT_TRUE(wanted->holdsMarker()) << "an open wanted point at 0 stars may hold it";
  wanted->tap();
  EXPECT_EQ(bottoms, 0);
  EXPECT_TRUE(views.seen.empty()) << "the wanted point goes to its own hook";

  // A stage never won asks for its plot dialogue.
  std::vector<int> asked;
  // The signal's first argument is false when the bar has to give way to a plot dialogue, and the
  // second then names the stage. Calls with true do not ask for a dialogue.
  auto d = GameSignals::brightBottomViewSignal.add([&](bool show, int id) {
    if (!show) asked.push_back(id);
  });
  // With 0 stars 810201 is open but not won, which is the state that leads to the plot instead of
  // the popup.
  tolls.setTollArr("810106,1;810201,0");
  view->showTollgates(800002);
  node(*view, 810201)->tap();
  EXPECT_EQ(asked, std::vector<int>{810201});
}

// At rest every stage of the shipped maps, marker included, and the whole stage popup lie between
// the heads-up panel and the bottom bar, clear of the paging arrows.
TEST_F(StoryMapScreens, AtRestTheStagesAndTheStagePopupLieBetweenThePanelAndTheBottomBar) {
  testing::addBuiltAtlas(GameConfig::getInstance().assetManager(), "mainUi");
  auto bar = UIMediator::getInstance().instanceUI("bottom_Scale3Image");
  ASSERT_TRUE(bar);
  // The upper edge of the bar is worked out from the stage height and the bar's own height,
  // because the bar is built here without being placed.
  const float barTop = static_cast<float>(GameConfig::getInstance().stageFullHeight) - bar->height();
  auto panel = hud();
  const auto top = panel->panel()->getBounds(nullptr);
  // The boxes in this test are all taken with the same null target, so they can be compared in one
  // coordinate space.
  const auto left = panel->leftBtn()->getBounds(nullptr), right = panel->rightBtn()->getBounds(nullptr);
  const float hudBottom = top.y + top.height;
  for (const int mapId : {800001, 800002}) {
    auto view = map(mapId);
    ASSERT_EQ(view->nodes().size(), 6u) << mapId;
    for (const auto& n : view->nodes()) {
      const auto b = n->getBounds(nullptr);
      const int id = n->toll()->pointId;
      EXPECT_GE(b.y, hudBottom) << id << (n->holdsMarker() ? " with the marker" : "");
      EXPECT_LE(b.y + b.height, barTop) << id;
      EXPECT_GE(b.x, left.x + left.width) << id;
      EXPECT_LE(b.x + b.width, right.x) << id;
    }
    // Takes the first map off before the second is laid out; both share the one marker.
    view->removeFromParent(true);
  }
  auto gate = popup(810101);
  const auto g = gate->panel()->getBounds(nullptr);
  EXPECT_GE(g.y, 0.0f);
  EXPECT_LE(g.y + g.height, barTop) << "the popup's bottom edge under the bar";
}

TEST_F(StoryMapScreens, TheBackgroundLoadsOnceEndsOnTheLastMapAskedAndReleasesWhatItLoaded) {
  auto view = std::make_shared<TolltageListPopuoView>();
  root->addChild(view);
  std::vector<int> laid;
  auto c = GameSignals::brightTollgeteSignal.add([&](int id) { laid.push_back(id); });
  auto& layer = AppBrightBgManager::getInstance();
  int done = 0;
  GameSignals::brightBgViewSignal.dispatch(Payload().with("name", 0).with("mapId", 0));
  EXPECT_EQ(layer.loadsAsked(), 0) << "no map id: nothing";

  // The layer is a singleton and its count runs on across tests, so the checks compare differences
  // from this point.
  const int before = layer.loadsAsked();
  // Both requests go out without a frame between them, so the first is still loading when the
  // second arrives. Just the second has a callback, and it must win.
  GameSignals::brightBgViewSignal.dispatch(Payload().with("name", 30900001).with("mapId", 800001));
  GameSignals::brightBgViewSignal.dispatch(Payload()
                                               .with("name", 30900002)
                                               .with("mapId", 800002)
                                               .withAny("onComplete", std::function<void()>([&] { ++done; })));
  ASSERT_TRUE(driver.runUntil([&] { return done == 1; }, 300, 10)) << "the second map never laid out";
  // Runs on a little, so that a late load of the first map could show itself by laying out its
  // nodes.
  driver.runFrames(5);
  EXPECT_EQ(laid, std::vector<int>{800002}) << "only the last request is laid out";
  EXPECT_EQ(layer.mapId(), 800002);
  EXPECT_EQ(view->mapId(), 800002);
  EXPECT_FLOAT_EQ(layer.layerHeight(), 512 + 2 * 512 + 768);
  // Six loads cover both maps: the overtaken first one is still loaded and kept, which is what
  // allows it to come from the cache further down.
  EXPECT_EQ(layer.loadsAsked() - before, 6);
  // The layer's 2304 exceed the visible height, so there is something to scroll, and the view
  // starts at the far end.
  EXPECT_FLOAT_EQ(view->verticalScrollPosition(), view->restPosition()) << "the map rests on its bottom edge";
  EXPECT_GT(view->restPosition(), 0);
  EXPECT_FLOAT_EQ(node(*view, 810201)->y(), 2304 - 1280 + 700);

  // Dragging down from a node shows the upper part of the map and opens no stage.
  Seen views(GameSignals::brightViewSignal);
  int plots = 0;
  auto p = GameSignals::brightBottomViewSignal.add([&](bool, int) { ++plots; });
  // The drag starts on a stage node on purpose: letting go there must not count as a tap on that
  // stage. Moving 300 down lowers the scroll position.
  ASSERT_TRUE(driver.drag(node(*view, 810201), 0, 300));
  driver.runFrames(30);
  EXPECT_LT(view->verticalScrollPosition(), view->restPosition());
  EXPECT_TRUE(views.seen.empty());
  EXPECT_EQ(plots, 0);

  // Cached: the callback and the nodes come before the request returns, nothing loads again.
  laid.clear();
  GameSignals::brightBgViewSignal.dispatch(Payload()
                                               .with("name", 30900001)
                                               .with("mapId", 800001)
                                               .withAny("onComplete", std::function<void()>([&] { ++done; })));
  // No frame has run since the request, so the count of 2 proves that the callback came during the
  // dispatch itself.
  EXPECT_EQ(done, 2);
  EXPECT_EQ(laid, std::vector<int>{800001});
  EXPECT_EQ(layer.loadsAsked() - before, 6);

  auto& store = GameConfig::getInstance().assetManager();
  // The picture must be present first, or its absence after delPanel would prove nothing. The
  // checks after that look at one picture of either map, since both are cached.
  ASSERT_TRUE(store.isTextures("map_800001_top"));
  view->delPanel();
  EXPECT_EQ(layer.cacheSize(), 0u);
  EXPECT_FALSE(store.isTextures("map_800001_top")) << "leaving the scene releases the pictures";
  EXPECT_FALSE(store.isTextures("map_800002_bottom"));
}

TEST_F(StoryMapScreens, ABackgroundNamedOutsideTheApplicationFoldersIsNeverLoaded) {
  // This image path climbs out of the application folder. It replaces the shared image table, so
  // the shipped one goes back at the end of the test.
  GameConfig::getInstance().setImgXml(std::make_shared<const engine::XmlDocument>(engine::XmlDocument::parse(
      R"(<images><image imageId="1" imageName="map_" imagePath="../../../etc/"/></images>)")));
  auto view = std::make_shared<TolltageListPopuoView>();
  root->addChild(view);
  auto& layer = AppBrightBgManager::getInstance();
  const int before = layer.loadsAsked();
  int done = 0;
  GameSignals::brightBgViewSignal.dispatch(
      Payload().with("name", 1).with("mapId", 800001).withAny("onComplete", std::function<void()>([&] { ++done; })));
  EXPECT_EQ(layer.loadsAsked(), before) << "nothing is asked of the loader";
  // The callback still has to come, because a caller waiting for it would otherwise stay stuck
  // over a picture that cannot be loaded.
  EXPECT_EQ(done, 1) << "the scene still goes on, on a bare map";
  EXPECT_EQ(view->nodes().size(), 6u);
  GameConfig::getInstance().setImgXml(testing::shippedTable("imagexml"));
}

TEST_F(StoryMapScreens, TheStagePopupOffersOnlyTheNextDifficultyAndPricesItFromTheLevelTable) {
  auto view = popup(810101);
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(view->text("name_txt"), "镇口伏击");
  EXPECT_EQ(view->text("force_txt"), "2");
  // In both columns row 1 is half of row 3 and row 2 three quarters of it, rounded: 67 gives 33.5
  // and so 34, then 50.25 and so 50; 50 gives 25, then 37.5 and so 38.
  const char* silver[] = {"34", "50", "67"};
  const char* exp[] = {"25", "38", "50"};
  // Each difficulty has its own conditions: "0#1,0,3#5,0,5000".
  const char* finish[] = {"击败全部敌人；\n", "3回合内获胜；\n", "获胜时剩余生命高于50%；\n"};
  for (int d = 1; d <= 3; ++d) {
    const std::string n = std::to_string(d);
    // The "#" parts the table text by difficulty: "0" asks to beat all enemies, "1,0,3" to win
    // within 3 rounds, and "5,0,5000" to keep more than 50% life, 5000 being shown as 50. Controls
    // count from 1, the arrays from 0.
    EXPECT_EQ(view->text(std::string("finish").append(n).append("_txt")), finish[d - 1]) << d;
    EXPECT_EQ(view->text(std::string("glod").append(n).append("_txt")), silver[d - 1]) << d;
    EXPECT_EQ(view->text(std::string("exp").append(n).append("_txt")), exp[d - 1]) << d;
    EXPECT_FALSE(view->sweepButton(d)->visible()) << d;
    // The fight button shows on the grey rows too, so visibility does not tell whether a fight may
    // start; startFight has to decide that itself.
    EXPECT_TRUE(view->fightButton(d)->visible()) << d;
  }
  EXPECT_FALSE(grey(*view->row(1)));
  EXPECT_TRUE(grey(*view->row(2)));
  EXPECT_TRUE(grey(*view->row(3)));
  // The table gives three drops, but an id of 0 is an empty place and is not counted.
  EXPECT_EQ(view->dropCount(), 2) << "102519;0;221312";
  EXPECT_TRUE(view->strip()->visible());
  EXPECT_FALSE(BottomManager::getInstance().touchable());

  // Called directly instead of through a tap, so that the method's own check is tested. An empty
  // currentFightType means no fight was set up.
  view->startFight(2);
  EXPECT_FALSE(FightProxy::getInstance().currentFightType) << "a grey row's fight does nothing";
  // The stage costs 2, as force_txt shows above, so this is the exact limit.
  user->currVit = 2;
  view->startFight(1);
  ASSERT_TRUE(FightProxy::getInstance().currentFightType) << "stamina equal to the cost is enough";
  const auto& fight = *FightProxy::getInstance().currentFightType;
  EXPECT_EQ(fight.name, "正常PVE");
  EXPECT_EQ(fight.tollgateName, "镇口伏击");
  EXPECT_EQ(fight.type, 1);
  EXPECT_EQ(fight.startType, 1);
  EXPECT_EQ(fight.data->value("pid"), 810101);
  EXPECT_EQ(fight.data->value("plevel"), 1);

  int closed = 0;
  view->removeFromParent(true);
  auto again = popup(810101, [&] { ++closed; });
  again->closePopup();
  // The closing needs frames to play out before the callback has run and the bar takes touches
  // again.
  driver.runFrames(30);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(BottomManager::getInstance().touchable()) << "closing gives the bar back";
}

TEST_F(StoryMapScreens, TheStagePopupByStarsAndWithoutDrops) {
  auto& tolls = TollgateProxy::getInstance();
  // Three stars allow a sweep on each row of 810101. One star on 810102 gives a sweep on row 1, a
  // fight on row 2 and a grey row 3.
  tolls.setTollArr("810101,3;810102,1");
  auto full = popup(810101);
  for (int d = 1; d <= 3; ++d) {
    EXPECT_TRUE(full->sweepButton(d)->visible()) << d;
    EXPECT_FALSE(full->fightButton(d)->visible()) << d;
    EXPECT_FALSE(grey(*full->row(d))) << d;
  }
  full->removeFromParent(true);

  auto one = popup(810102);
  one->startFight(3);
  EXPECT_FALSE(FightProxy::getInstance().currentFightType) << "row 3 at one star";
  EXPECT_TRUE(one->sweepButton(1)->visible());
  EXPECT_TRUE(one->fightButton(2)->visible());
  EXPECT_TRUE(grey(*one->row(3)));
  Seen views(GameSignals::brightViewSignal);
  one->showSweep(1);
  // The sweep view is requested after these frames, not asserted right after the call; the level
  // passed on is the row that was chosen.
  driver.runFrames(30);
  ASSERT_EQ(views.seen.size(), 1u);
  EXPECT_EQ(views.seen[0].name(), "toll_show_scenes_view");
  EXPECT_EQ(views.seen[0].value("level"), 1);
  one->removeFromParent(true);

  // 810202 drops nothing: the strip goes and the rows move up by its height.
  tolls.setTollArr("810106,1;810201,1");
  auto withStrip = popup(810201);
  // The measures are copied as numbers before the popup goes. The popup without drops is then
  // compared with them, so the check follows the layout and needs no fixed positions.
  const float rowY = withStrip->row(1)->y(), height = withStrip->panel()->hheight;
  const float stripH = withStrip->strip()->hheight;
  withStrip->removeFromParent(true);
  auto bare = popup(810202);
  EXPECT_EQ(bare->dropCount(), 0);
  EXPECT_FALSE(bare->strip()->visible());
  EXPECT_FLOAT_EQ(bare->row(1)->y(), rowY - stripH);
  EXPECT_FLOAT_EQ(bare->panel()->hheight, height - stripH);
}

TEST_F(StoryMapScreens, TooLittleStaminaOffersTheStaminaPurchaseAndSendsNoFight) {
  // One below the stage's cost of 2, the other side of the limit tested with the full popup.
  user->currVit = 1;
  user->buyVitNum = 2;
  auto view = popup(810101);
  view->startFight(1);
  EXPECT_FALSE(FightProxy::getInstance().currentFightType);
  ASSERT_EQ(prompts.entries.size(), 1u);
  EXPECT_EQ(prompts.entries[0].content, "体力值不足，是否消耗<font color='#F371FF'>80</font>个元宝购买体力！");
}

TEST_F(StoryMapScreens, TheHeadsUpPanelSavesTheFirstMapPagesAndReportsInOrder) {
  pugi::xml_document steps;
  // The wait is set up before the panel is made, because the panel reports while it is being built
  // and put on the stage; no frame runs in between.
  awaitReports({{"tutorial2", 1}, {"tutorial5", 1}, {"tutorial6", 5}, {"tutorial7", 6}}, steps);
  ASSERT_EQ(loginFile().value(std::to_string(kPlayer), -1), -1);
  auto view = hud();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  // Each report is awaited in turn: the last one's node is reached only when all came in order.
  EXPECT_EQ(TutorialProxy::getInstance().newbieSID, 6) << "the four reports came in their order";
  EXPECT_EQ(loginFile().value(std::to_string(kPlayer), -1), 0) << "a first visit saves map 0";
  EXPECT_TRUE(view->leftBtn()->isTrue()) << "the left arrow rests pressed";
  EXPECT_FALSE(view->rightBtn()->isTrue());
  EXPECT_EQ(view->text("level_txt"), "LV.3");
  // Levels 1–3 take 0 + 50 + 90 experience; level 4 needs the next row's.
  const auto next = GameConfig::getInstance().getUserConfigObj(4);
  ASSERT_TRUE(next);
  // 200 in total less the 140 for the levels reached leaves 60, shown against what level 4 asks
  // for.
  EXPECT_EQ(view->text("exp_txt"), std::string("60/").append(std::to_string(next->userExp)));
  EXPECT_EQ(view->text("vit_txt"), "12/30");
  EXPECT_FLOAT_EQ(view->vitFill(), 0.4f);
  // Six stages at three stars each make 18. On the second map the wanted point is left out, so
  // five stages make 15, and its 3 stars are missing from the 2 that were earned.
  EXPECT_EQ(view->text("fame_txt"), "0/18");
  ASSERT_TRUE(view->title());
  EXPECT_EQ(view->title()->name(), "map_name_800001");

  const json before = loginFile();
  std::vector<Payload> asked;
  auto c = GameSignals::brightBgViewSignal.add([&](const Payload& p) { asked.push_back(p); });
  view->prevMap();
  // The whole file is compared, so a change to any other entry would show up as well.
  EXPECT_EQ(loginFile(), before) << "the left arrow on the first map writes nothing";
  EXPECT_TRUE(asked.empty());

  // The second map: its wanted point counts in neither part of the fame.
  TollgateProxy::getInstance().setTollArr("810201,2;810204,3");
  // Going on does three things at once: it saves index 1, asks for the second map's background and
  // redraws fame, title and arrows.
  view->nextMap();
  EXPECT_EQ(loginFile().value(std::to_string(kPlayer), -1), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value("mapId"), 800002);
  EXPECT_EQ(asked[0].value("name"), 30900002);
  EXPECT_EQ(view->text("fame_txt"), "2/15");
  EXPECT_EQ(view->title()->name(), "map_name_800002");
  EXPECT_FALSE(view->leftBtn()->isTrue());

  // The player record's refresh redraws the panel; closing gives the slot back.
  user->currVit = 30;
  // The test calls the slot by hand, the way a change of the player record would. A full stamina
  // of 30 then also leads buyVit to the limit prompt.
  user->reBound();
  EXPECT_EQ(view->text("vit_txt"), "30/30");
  view->buyVit();
  ASSERT_FALSE(prompts.entries.empty());
  EXPECT_EQ(prompts.entries.back().content, "您的体力已达到上限！");
  view->delPanel();
  // An empty slot shows that the panel took its callback back; one left there would run on a
  // closed panel.
  EXPECT_FALSE(user->reBound);
}

TEST_F(StoryMapScreens, TheHeadsUpPanelLeavesAnotherScreensRefreshAndFillsTheBarAtTheTopLevel) {
  auto view = hud();
  bool other = false;
  // Another screen takes over the slot while the panel is still open. The panel may clear it on
  // closing only if the callback there is its own.
  user->reBound = [&] { other = true; };
  view->delPanel();
  // Must stop the test here, since calling an empty std::function throws.
  ASSERT_TRUE(user->reBound) << "the slot is another screen's now";
  user->reBound();
  EXPECT_TRUE(other);

  user->setLevel(25);
  auto top = hud();
  EXPECT_FLOAT_EQ(top->expFill(), 1.0f) << "no row above the last level: a full bar";
  EXPECT_EQ(top->text("exp_txt"), BrightListPopuoView::kTopLevel);
}

TEST_F(StoryMapScreens, ThePlotDialoguePlaysItsLinesThenOpensTheStagePopup) {
  GuideManager guide;
  // The layer lives on the stack, and the shared pointer has a deleter that does nothing, so that
  // the stage can hold it without freeing it. It must leave root before this test returns, or root
  // would keep a pointer to a dead object.
  auto layer = std::shared_ptr<GuideManager>(&guide, [](GuideManager*) {});
  root->addChild(layer);
  Seen views(GameSignals::brightViewSignal);
  GameSignals::guideSignal.dispatch(Payload::named("guide_view").with("pointId", 810101));
  auto view = std::dynamic_pointer_cast<GutGuideView>(guide.guideView());
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  // Type 0 is the scene before the first win, here with three lines for the stage.
  EXPECT_EQ(view->dialogueType(), 0);
  EXPECT_EQ(view->lineCount(), 3u);
  EXPECT_FALSE(BottomManager::getInstance().touchable());
  EXPECT_EQ(view->speaker(), "老镖头");
  EXPECT_NE(view->message().find("阿&lt;b&gt;飞，镇口有山贼埋伏"), std::string::npos)
      << "the name enters the markup escaped: " << view->message();
  // The portrait is there only after some frames, so it is not looked for right after the
  // dispatch.
  driver.runFrames(5);
  ASSERT_TRUE(view->portrait());

  ASSERT_TRUE(driver.tap(view->portrait()));
  EXPECT_EQ(view->lineIndex(), 0) << "a tap on the portrait does not advance";
  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("name_txt")));
  // The speaker text keeps the raw name, unlike the message, where the same name is escaped
  // because it is read as markup.
  EXPECT_EQ(view->speaker(), "阿<b>飞") << "the player marker as speaker";
  EXPECT_NE(view->message().find("小弟愿打头阵"), std::string::npos) << "gender 0 takes the first part";
  driver.runFrames(5);
  EXPECT_FLOAT_EQ(view->portrait()->scaleX(), -1.0f);
  EXPECT_TRUE(views.seen.empty());
  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("name_txt")));
  // The third tap on the text closes the dialogue: three lines need three taps, as the first line
  // shows without one.
  ASSERT_TRUE(driver.tap(view->panel()->sonDisplay("name_txt")));
  EXPECT_TRUE(view->closed());
  EXPECT_FALSE(guide.guideView());
  ASSERT_EQ(views.seen.size(), 1u) << "the third tap opens the stage popup";
  EXPECT_EQ(views.seen[0].name(), "toll_gate_scenes_view");
  EXPECT_EQ(views.seen[0].value("point_id"), 810101);
  EXPECT_TRUE(TollgateProxy::getInstance().isGut);
  EXPECT_TRUE(BottomManager::getInstance().touchable());

  // After the first win: the after-win scene, the second line mirrored at 1.7 and for gender 1.
  TollgateProxy::getInstance().setTollArr("810101,1");
  // Sets the point's plot state by hand, keyed by the id as text, in place of a fight that was
  // won.
  GutProxy::getInstance().gutData["810101"] = 1;
  user->gender = 1;
  GameSignals::guideSignal.dispatch(Payload::named("guide_view").with("pointId", 810101));
  auto after = std::dynamic_pointer_cast<GutGuideView>(guide.guideView());
  ASSERT_TRUE(after);
  EXPECT_EQ(after->dialogueType(), 1);
  after->next();
  driver.runFrames(5);
  EXPECT_NE(after->message().find("前面还有落霞山"), std::string::npos);
  ASSERT_TRUE(after->portrait());
  // The table gives "-1.7,-1.7" for this line. The sign mirrors the portrait sideways, while its
  // height takes the size without the sign, so it is not upside down.
  EXPECT_FLOAT_EQ(after->portrait()->scaleX(), -1.7f);
  EXPECT_FLOAT_EQ(after->portrait()->scaleY(), 1.7f);
  EXPECT_FLOAT_EQ(after->portrait()->x(), 480);
  after->next();
  // Still the one popup from the first scene.
  EXPECT_EQ(views.seen.size(), 1u) << "a won point opens no popup";
  // Pairs with the addChild at the top and has to come before the layer's scope ends.
  root->removeChild(layer);
}

TEST_F(StoryMapScreens, APointWithoutLinesOpensTheStagePopupAtOnceAndLeavesTheBarTouchable) {
  // The layer is not put on the stage here; it answers the signal from the moment it exists.
  GuideManager guide;
  Seen views(GameSignals::brightViewSignal);
  std::vector<bool> shown;
  auto c = GameSignals::brightBottomViewSignal.add([&](bool show, int) { shown.push_back(show); });
  GameSignals::guideSignal.dispatch(Payload::named("guide_view").with("pointId", 810102));
  EXPECT_FALSE(guide.guideView());
  ASSERT_EQ(views.seen.size(), 1u);
  EXPECT_EQ(views.seen[0].value("point_id"), 810102);
  // A single call with true, and none with false: the bar is not hidden for a dialogue that has no
  // lines.
  EXPECT_EQ(shown, std::vector<bool>{true});
  EXPECT_TRUE(BottomManager::getInstance().touchable());
  // A dialogue replaced before its end stops, without its ending; the new one holds the bar.
  GameSignals::guideSignal.dispatch(Payload::named("guide_view").with("pointId", 810101));
  auto first = std::dynamic_pointer_cast<GutGuideView>(guide.guideView());
  ASSERT_TRUE(first);
  // The same point again, while its dialogue is still open. The first view has to be closed before
  // the second takes over.
  GameSignals::guideSignal.dispatch(Payload::named("guide_view").with("pointId", 810101));
  auto second = std::dynamic_pointer_cast<GutGuideView>(guide.guideView());
  ASSERT_TRUE(second);
  EXPECT_TRUE(first->closed());
  EXPECT_FALSE(second->closed());
  // Closing the old dialogue must not free the bar after the new one has claimed it, so the order
  // of the two steps shows here.
  EXPECT_FALSE(BottomManager::getInstance().touchable());
  EXPECT_EQ(views.seen.size(), 1u) << "a replaced dialogue opens no popup";
  // Another name clears the layer and gives the bar its touches back.
  GameSignals::guideSignal.dispatch(Payload::named("other"));
  EXPECT_FALSE(guide.guideView());
  EXPECT_TRUE(second->closed());
  EXPECT_TRUE(BottomManager::getInstance().touchable()) << "the bar is not left dead under a cleared dialogue";
  EXPECT_EQ(views.seen.size(), 1u);
  // Unchanged since the first point: neither the replaced nor the cleared dialogue went through
  // its normal ending.
  EXPECT_EQ(shown, std::vector<bool>{true});
}

}  // namespace
}  // namespace dorvane
