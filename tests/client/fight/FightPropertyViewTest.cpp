// The battle backdrop: the battle shows once the first day picture has arrived (or at once on a
// plain backdrop when the round names none, or after the watchdog when the picture never comes),
// the day layer fades in steps of 0.02 every 100 ms, the dials take their pictures by number,
// and the badge holds the first character of the player's name.

#include <gtest/gtest.h>

#include "application/model/OtherTextureProxy.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/view/fight/FightSceneView.h"
#include "engine/data/XmlDocument.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/widgets/WidgetTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Opens whole battles through the scene signal and watches when the view appears, how its day
// layer fades and which pictures its dials take. The fixture's open merges a test's keys into a
// ready round, dispatches the fight scene and uses findView, a depth-first search of the display
// tree that gives null when nothing matches, to get at the view. From there the tests read the
// view's propertyView, the backdrop, directly. Pictures arrive while frames run, so a test must
// run frames or advance the clock before it expects the battle to show.
std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findView(c->getChildAt(i))) return found;
  return nullptr;
}

class Backdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::resetFight();
    testing::loadFightTables();
    // The dials look their pictures up in this atlas through OtherTextureProxy, so it has to be in
    // place before a battle opens.
    world.store.addMTexture("TVIconUi", testing::readFile(testing::builtAppDir() / "res/other/TVIconUi.xml"),
                            testing::readFile(testing::builtAppDir() / "res/other/TVIconUi.png"));
    OtherTextureProxy::getInstance().setTextureList(&world.store);
    world.player().uName = "铁臂镖头";
    tops = GameSignals::topViewSignal.add([this](bool on) { top.push_back(on); });
  }
  void TearDown() override {
    tops.disconnect();
    // The proxy was given a raw pointer to the store inside world, which is destroyed with the
    // fixture.
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    testing::resetFight();
  }
  // A fight played turn by turn whose ready round carries these keys.
  std::shared_ptr<FightSceneView> open(const json& keys) {
    json ready = {{"a1", 0}, {"p0", {{"9", 1}}}, {"p1", ""}, {"p2", 100}, {"e1", 1}, {"e2", {{"1", 300001}}}};
    // Keys given by the test replace those of the same name and add the rest, so {"b4", ...} only
    // adds a backdrop to the default round.
    ready.update(keys);
    GameSignals::scenesViewSignal.dispatch(
        Payload::named("scenes_fight_view").with("data", json{{"type", 1}, {"round", json::array({ready})}}));
    return findView(world.app()->sceneView);
  }

  testing::WidgetWorld world;
  std::vector<bool> top;
  engine::Connection tops;
};

TEST_F(Backdrop, TheBattleShowsWhenTheDayPictureHasArrived) {
  auto view = open({{"b4", "30000001;30000002"}});
  ASSERT_TRUE(view && view->propertyView);
  EXPECT_FALSE(view->visible()) << "built hidden";
  EXPECT_EQ(std::count(top.begin(), top.end(), true), 0);
  auto& backdrop = *view->propertyView;
  ASSERT_TRUE(world.driver.runUntil([&] { return view->visible(); }, 120));
  EXPECT_TRUE(backdrop.timeBgAImg) << "shown with the day picture";
  EXPECT_EQ(std::count(top.begin(), top.end(), true), 1) << "the top band appears";
  ASSERT_TRUE(world.driver.runUntil([&] { return backdrop.timeBgBImg != nullptr; }, 120));
  // timeBg keeps the raw b4 pair, and a later round is compared with it.
  EXPECT_EQ(backdrop.timeBg, "30000001;30000002") << "remembered once both pictures are in";
  ASSERT_EQ(backdrop.timeBgAImg->parent(), backdrop.fBgDay_panel.get());
  ASSERT_EQ(backdrop.timeBgBImg->parent(), backdrop.fBgNight_panel.get());
  const int layered = backdrop.fBgDay_panel->numChildren();

  // The same pair again loads nothing.
  backdrop.getFightData(view->fightRound);
  EXPECT_EQ(backdrop.fBgDay_panel->numChildren(), layered);
  EXPECT_TRUE(backdrop.timeBgAImg);
}

TEST_F(Backdrop, APictureArrivingAfterTheBattleClosedChangesNothing) {
  // A picture no other battle of this suite loads, so it is not answered at once.
  auto view = open({{"b4", "52000002"}});
  // Still hidden, so the picture is on its way when the battle closes below. Had it been answered
  // already, the test would prove nothing.
  ASSERT_TRUE(view && !view->visible());
  std::weak_ptr<FightPropertyView> backdrop = view->propertyView;
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
  // Cleared after the close, so only signals caused by the late picture are counted.
  top.clear();
  world.advance(1);
  // The test still holds view, so this also shows that a closed view has let go of its
  // propertyView.
  EXPECT_TRUE(backdrop.expired()) << "the loader holds the backdrop only weakly";
  EXPECT_EQ(AssetTextureManager::getInstance().pending(), 0u) << "the picture did arrive";
  EXPECT_FALSE(view->visible());
  EXPECT_EQ(std::count(top.begin(), top.end(), true), 0) << "no top band for a closed battle";
}

TEST_F(Backdrop, ABackdropWithoutAPictureStillShowsTheBattle) {
  struct Case {
    const char* b4;
    double seconds;  // until it shows
  };
  // No backdrop, an id without a row, and a row whose file is missing (the loader never answers).
  const Case cases[] = {{"", 0}, {"123", 0}, {"39999999", FightSceneView::kRevealWatchdog}};
  auto table = testing::readFile(testing::builtAppDir() / "config/imagexml.xml");
  const std::string text(table.begin(), table.end());
  const std::string row = R"(<image imageId="39999999" imageName="gone" imagePath="res/texture/fightBg/gone.png"/>)";
  // The row is put in before the last closing tag: the text is cut there, then the row and a new
  // closing tag are appended.
  GameConfig::getInstance().setImgXml(std::make_shared<const engine::XmlDocument>(
      engine::XmlDocument::parse(text.substr(0, text.rfind("</images>")) + row + "</images>")));
  for (const Case& c : cases) {
    auto view = open({{"b4", c.b4}});
    ASSERT_TRUE(view);
    world.driver.runFrames(1);
    if (c.seconds > 0) {
      // The watchdog is bracketed: still hidden half a second before its time, shown 0.1 s after
      // it.
      world.advance(c.seconds - 0.5);
      EXPECT_FALSE(view->visible()) << c.b4 << ": still waiting for its picture";
      world.advance(0.6);
    }
    EXPECT_TRUE(view->visible()) << "b4 \"" << c.b4 << "\"";
    EXPECT_TRUE(view->shown) << c.b4;
    EXPECT_TRUE(view->propertyView->fading()) << c.b4;
    EXPECT_FALSE(view->propertyView->timeBgAImg) << c.b4;
    // Each battle is closed and given two frames, so the next case opens a view of its own.
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
    world.driver.runFrames(2);
  }
}

TEST_F(Backdrop, TheDayLayerFadesByTwoHundredthsEveryTenthOfASecond) {
  auto view = open({{"b4", "30000001"}});
  ASSERT_TRUE(world.driver.runUntil([&] { return view->visible(); }, 120));
  auto& backdrop = *view->propertyView;
  EXPECT_EQ(backdrop.tolLoad, 1);
  std::vector<float> seen;
  float last = backdrop.fBgDay_panel->alpha();
  int frames = 0;
  while (seen.size() < 3 && frames < 60) {
    world.driver.runFrames(1);
    ++frames;
    // Only changes of alpha are recorded, so the test need not know on which frame a tick falls;
    // the limit of 60 frames ends the loop if nothing fades.
    if (backdrop.fBgDay_panel->alpha() != last) seen.push_back(last = backdrop.fBgDay_panel->alpha());
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NEAR(seen[0], 0.98, 1e-4);
  EXPECT_NEAR(seen[1], 0.96, 1e-4);
  EXPECT_NEAR(seen[2], 0.94, 1e-4);
  EXPECT_GE(frames, 17) << "three steps take about 0.3 s";
  // 47 more ticks reach 0, then it turns.
  while (backdrop.fadeTick < FightPropertyView::kFadeTicks && frames < 600) world.driver.runFrames(1), ++frames;
  EXPECT_FLOAT_EQ(backdrop.fBgDay_panel->alpha(), 0);
  // Fifty steps of 0.02 have taken alpha from 1 to 0. The turn shows in path at once, so the next
  // tick adds instead of taking away.
  EXPECT_EQ(backdrop.path, -1);
  // Long enough for one tick of 0.1 s but not for two, hence exactly one step up.
  world.advance(0.12);
  EXPECT_NEAR(backdrop.fBgDay_panel->alpha(), 0.02, 1e-4);
}

TEST_F(Backdrop, DialsTakeTheirPicturesByNumberAndTheBadgeTheFirstCharacter) {
  auto view = open({{"b2", 1}, {"b3", 7}, {"b4", "30000001"}});
  ASSERT_TRUE(view && view->propertyView);
  auto& backdrop = *view->propertyView;
  auto& icons = OtherTextureProxy::getInstance();
  ASSERT_TRUE(backdrop.ventrisImg);
  // Picture numbers start at 0 while the round's numbers do not: weather 7 takes ventris0 and time
  // of day 1 takes timeless0.
  EXPECT_EQ(backdrop.ventrisImg->texture(), icons.getTexture("ventris0_Image", "TVIconUi"));
  EXPECT_EQ(backdrop.ventris, 7);
  ASSERT_TRUE(backdrop.timelessTurnImg) << "the time of day turns in";
  // The turning picture comes first; the resting timelessImg is checked only after 0.35 s.
  world.advance(0.35);
  ASSERT_TRUE(backdrop.timelessImg);
  EXPECT_EQ(backdrop.timelessImg->texture(), icons.getTexture("timeless0_Image", "TVIconUi"));
  EXPECT_FALSE(view->fTimeless_panel->visible()) << "the dials stay out of sight";

  // 0 and weather below 7 change nothing; a number without a picture still counts as applied.
  auto round = std::make_shared<FightDataObject>();
  round->b2 = 0;
  round->b3 = 6;
  backdrop.getFightData(round);
  EXPECT_EQ(backdrop.timeless, 1);
  EXPECT_EQ(backdrop.ventris, 7);
  round->b3 = 99;
  backdrop.getFightData(round);
  EXPECT_EQ(backdrop.ventris, 99);
  // The old picture is gone as well, so the dial is empty rather than showing the weather before.
  EXPECT_FALSE(backdrop.ventrisImg);

  auto badge = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view->userHead_panel, "mainLevel_panel/level_txt"));
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->text(), "铁");
  // The names begin with characters of one, two and four bytes in UTF-8, and one is empty. The cut
  // must fall after a whole character, since a single byte of a longer one is not valid text.
  for (const auto& [name, first] : std::vector<std::pair<std::string, std::string>>{
           {"Ann", "A"}, {"", ""}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9"}, {"\xF0\x9F\x90\x89x", "\xF0\x9F\x90\x89"}})
    EXPECT_EQ(FightPropertyView::firstCharacter(name), first) << name;
}

}  // namespace
}  // namespace dorvane
