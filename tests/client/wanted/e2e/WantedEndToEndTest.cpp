// The wanted chase and the bandits as veteran01 reaches them, against the local test server
// in-process: the wanted stage's poster, the chase walked to a monster, the monster fought to its
// result and the way back to the chase; then the bandits met in a sweep, from the side column's
// bandit entry to their list, and the met bandit's screen. Every text the screens name is read back, no
// placeholder picture lies under a text, and each screen is written as a screenshot to the
// temporary folder (DORVANE_KEEP_SHOTS keeps them). A process of its own: the bottom bar lives for
// the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "application/model/BanditsProxy.h"
#include "application/model/ChatProxy.h"
#include "application/model/CounterpartProxy.h"
#include "application/model/FightProxy.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/bright/WantedPointHook.h"
#include "application/view/ui/components/bandits/BanditsListPopuoView.h"
#include "application/view/ui/components/bandits/BanditsSceneManager.h"
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"
#include "application/view/ui/components/mian/RightMenuView.h"
#include "application/view/ui/components/wanted/WantedFightPopuoView.h"
#include "application/view/ui/components/wanted/WantedPopuoView.h"
#include "application/view/ui/components/wanted/WantedSceneManager.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

constexpr int kWantedStage = 810204;

// Fixture for the two journeys. The base supplies the world with its driver and server, the login
// entry and the label list; this class adds ways to wait for a scene's view and to read its texts.
class WantedEndToEnd : public testing::LiveBattleFixture {
 protected:
  void TearDown() override {
    LiveBattleFixture::TearDown();
    // The second test sets this flag on a singleton, so it is cleared after every test.
    ChatProxy::getInstance().isBandit = false;
  }

  template <class Scene>
  std::shared_ptr<Scene> scene() const {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->sceneView ? std::dynamic_pointer_cast<Scene>(app->sceneView->baseSprite) : nullptr;
  }
  template <class Scene, class View>
  std::shared_ptr<View> waitFor(int frames = 900) {
    std::shared_ptr<View> view;
    // A view counts as open only when no request is under way, so a test does not act on a screen
    // whose reply is still to come.
    const bool shown = world.driver.runUntil(
        [&] {
          auto s = scene<Scene>();
          view = s ? std::dynamic_pointer_cast<View>(s->view()) : nullptr;
          return view && !GameConfig::getInstance().isRequestServer;
        },
        frames, 15);
    // The view may have been found although the wait ran out, for example with a request still
    // pending. It is returned only if the whole condition was met.
    return shown ? view : nullptr;
  }
  static engine::DisplayObjectPtr named(const engine::DisplayObjectPtr& node, const std::string& name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
      for (int i = 0; i < c->numChildren(); ++i)
        if (auto found = named(c->getChildAt(i), name)) return found;
    return nullptr;
  }
  bool tapSide(const std::string& name) {
    const bool hit = world.driver.tap(engine::TestDriver::findIn(CommonButtonView::getInstance(), name));
    world.driver.runFrames(1);
    return hit;
  }
  void shot(const std::string& name) {
    // shot("poster") writes dorvane-wanted-poster.png.
    std::string file("dorvane-wanted-");
    file.append(name).append(".png");
    testing::saveShot(world.driver, file, 0u);
  }
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : "<no " + path + ">";
  }
  // Compares the words the label list holds for a picture in its atlas file. It does not read the
  // screen, so it checks the lettering meant for a picture and not that the picture is shown.
  void expectWords(std::initializer_list<std::tuple<const char*, const char*, const char*>> pictures) {
    for (const auto& [picture, file, words] : pictures)
      EXPECT_EQ(labels.wordsOf(picture, file), words) << picture;
  }
};

TEST_F(WantedEndToEnd, TheVeteranWalksTheChaseToAMonsterFightsItAndIsBackOnTheChase) {
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  // Without the list the word checks further down would have nothing to compare with, so the test
  // stops early.
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";

  // What a tap on the story map's wanted point runs: the poster's request with that stage.
  onWantedPointTap(kWantedStage, kWantedStage);
  auto poster = waitFor<WantedSceneManager, WantedPopuoView>();
  ASSERT_TRUE(poster) << "the poster did not open";
  ASSERT_TRUE(poster->missingControls().empty()) << poster->missingControls().front();
  // The view opens before its picture has loaded, so the picture needs a wait of its own.
  ASSERT_TRUE(world.driver.runUntil([&] { return poster->picture() != nullptr; }, 300, 5)) << "no suspect picture";
  world.driver.runFrames(2);
  // The suspect's name stands in two panels, and both must be filled from the same record.
  EXPECT_EQ(textOf(poster, "listaswanted_panel/moster_panel/name_txt"), "天山童姥");
  EXPECT_EQ(textOf(poster, "listaswanted_panel/context_panel/name_txt"), "天山童姥");
  EXPECT_FALSE(textOf(poster, "listaswanted_panel/awardWanted_panel/name1_txt").empty());
  EXPECT_EQ(poster->rewards().size(), 2u);
  EXPECT_FALSE(poster->stamp()->visible()) << "at large";
  expectWords({{"arrest_btn.png", "res/ui/commonUi.png", "抓捕"}, {"refurbish_btn.png", "res/ui/commonUi.png", "刷新"},
               {"wantedTitle_Image", "res/ui/wantedUi.png", "通缉令"}, {"catch_Image", "res/ui/wantedUi.png", "已捉拿"}});
  testing::expectNothingUnderTexts(poster, labels, "poster", true);
  shot("poster");

  // The chase, then two steps: nothing on the road, then a monster.
  ASSERT_TRUE(tapSide("arrest_btn"));
  auto chase = waitFor<WantedSceneManager, WantedFightPopuoView>();
  ASSERT_TRUE(chase) << "the chase did not open";
  ASSERT_TRUE(chase->missingControls().empty()) << chase->missingControls().front();
  EXPECT_EQ(chase->stepText()->text(), "0/10");
  for (int step = 1; step <= 2; ++step) {
    ASSERT_TRUE(tapSide("go_btn")) << step;
    // Both conditions are needed. The record changes while the walk is still being shown, so the
    // count alone would come too early; the free lock alone could be the state before the go took
    // effect.
    ASSERT_TRUE(world.driver.runUntil([&] { return chase->step().value("currStep", 0) == step && !chase->locked(); },
                                      1200, 20))
        << "step " << step << " never ended";
  }
  // One request for each go, with none repeated during the walks.
  EXPECT_EQ(world.server.requestCount("getStep"), 2u);
  EXPECT_TRUE(chase->encounter()) << "a monster blocks the road";
  EXPECT_EQ(chase->stepText()->text(), "2/10");
  EXPECT_EQ(chase->bannerTextField()->text(), "遇到怪物");
  EXPECT_EQ(textOf(chase, "chase/listaswantedcombat_panel/monster_panel/name_txt"), "毒蛇");
  ASSERT_TRUE(chase->speech());
  // Which words the monster speaks is not fixed, so only an empty speech is refused.
  EXPECT_FALSE(chase->speech()->label()->text().empty());
  expectWords({{"go_btn.png", "res/ui/commonUi.png", "前进"}, {"fighting_btn.png", "res/ui/commonUi.png", "战斗"}});
  testing::expectNothingUnderTexts(chase, labels, "chase", true);
  shot("chase");

  // The fight: the server resolves it, the battle replays it to its result, and its OK leads back.
  ASSERT_TRUE(tapSide("fighting_btn"));
  // The request must have reached the server and its reply must have been handled before the
  // battle is looked for.
  ASSERT_TRUE(world.driver.runUntil(
      [&] { return world.server.requestCount("fightMonster") == 1 && !GameConfig::getInstance().isRequestServer; }, 1200,
      20))
      << "the fight did not start";
  // The group comes from the step the server itself answered, as no reply is set by hand in this
  // test.
  EXPECT_EQ(world.server.requestsFor("fightMonster")[0].body.value("groupId", 0), 860001);
  std::shared_ptr<FightSceneView> battle;
  // The condition stores the battle it finds, so the pointer is ready afterwards. A battle without
  // rounds does not count, as there would be nothing to replay.
  ASSERT_TRUE(world.driver.runUntil([&] { return (battle = testing::shownBattle()) && !battle->rounds.empty(); }, 900, 15))
      << "the battle did not open";
  ASSERT_TRUE(world.driver.runUntil([&] { return result() != nullptr; }, 3000, 30))
      << "the replay never reached its result";
  auto result = testing::shownFightResult();
  // The result view exists before its panel and button do, so the button is waited for separately.
  ASSERT_TRUE(world.driver.runUntil([&] { return result->panel() && result->panel()->sonDisplay("resultOK_btn"); },
                                    600, 10));
  world.driver.runFrames(30);
  ASSERT_TRUE(world.driver.tap(result->panel()->sonDisplay("resultOK_btn")));
  auto back = waitFor<WantedSceneManager, WantedFightPopuoView>(1200);
  ASSERT_TRUE(back) << "not back on the chase";
  // A new view is built on the way back. The old one is still held here, so its address cannot
  // have been used again and the comparison is sound.
  EXPECT_NE(back, chase);
  world.driver.runFrames(2);
  // Winning the fight does not use up a step.
  EXPECT_EQ(back->stepText()->text(), "2/10") << "the counter unchanged";
  // The default is -1, so a record without an event would fail here and not pass as 0.
  EXPECT_EQ(back->step().value("event", -1), 0) << "no fight is offered any more";
  EXPECT_FALSE(back->encounter());
  shot("chase-after");
}

TEST_F(WantedEndToEnd, TheBanditsMetInASweepOpenFromTheSideColumnsBanditEntry) {
  world.server.withState([](testserver::GameState& s) {
    // The same moment is given to the server's clock below, so the remaining times come out
    // exactly: both bandits flee 3000 seconds from now.
    const std::int64_t now = 1798000000;
    // The list is stored under the player id that the login as veteran01 uses. Bandit 7001 was met
    // 600 seconds ago and is at large; 7002 was met 60 seconds ago and is already caught, with its
    // killer named.
    s.scratch(80031, "bandits")["list"] = json::array(
        {{{"banditId", 7001}, {"monsterId", 300002}, {"banditLevel", 12}, {"currHp", 10}, {"totalHp", 100},
          {"state", 0}, {"ctime", now - 600}, {"fleeTime", now + 3000}, {"finder", "veteran"}, {"killer", ""},
          {"pointId", 810101}},
         {{"banditId", 7002}, {"monsterId", 301001}, {"banditLevel", 15}, {"currHp", 70}, {"totalHp", 100},
          {"state", 1}, {"ctime", now - 60}, {"fleeTime", now + 3000}, {"finder", "veteran"}, {"killer", "侠客乙"},
          {"pointId", 810101}}});
  });
  // Set before the login, so the client takes this time over from the start.
  world.server.setTime(1798000000);
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  // The hall does not build its side column; the column is put over the hall as it would stand.
  auto column = std::make_shared<RightMenuView>();
  world.driver.stage()->addChild(column);
  // The flag is still false here, so the entry must stay hidden even though the server already
  // holds two bandits.
  EXPECT_FALSE(column->button("jydd_btn")->visible()) << "no bandit met yet";
  column->delPanel();
  column->removeFromParent();
  // A sweep that met a bandit leaves the bandit entry showing.
  ChatProxy::getInstance().isBandit = true;
  // A second column is built after the flag is set, and the first has been taken down, so only one
  // stands on the stage.
  column = std::make_shared<RightMenuView>();
  world.driver.stage()->addChild(column);
  world.driver.runFrames(1);
  auto entryBtn = column->button("jydd_btn");
  ASSERT_TRUE(entryBtn && entryBtn->visible()) << "the bandit entry does not show";
  // The handler is called directly with the button's name, with no tap on the screen.
  column->touchFun("jydd_btn");
  auto list = waitFor<BanditsSceneManager, BanditsListPopuoView>();
  // The column is removed before the list is asserted, so a list that did not open leaves no
  // column behind on the stage.
  column->delPanel();
  column->removeFromParent();
  ASSERT_TRUE(list) << "the bandit list did not open";
  ASSERT_TRUE(list->missingControls().empty()) << list->missingControls().front();
  world.driver.runFrames(3);
  ASSERT_EQ(list->list()->listPanel->numItems(), 2);
  // The list was stored with 7001 first, but 7002 has the later ctime and so must come out on top.
  auto caught = list->row(0);
  auto atLarge = list->row(1);
  ASSERT_TRUE(caught && atLarge);
  EXPECT_EQ(caught->text("name_txt")->text(), "黑风寨主") << "newest first";
  EXPECT_TRUE(caught->image("already_Image")->visible());
  // For a caught bandit this text names the killer.
  EXPECT_EQ(caught->text("last_txt")->text(), "侠客乙");
  EXPECT_EQ(atLarge->text("name_txt")->text(), "山贼头目");
  EXPECT_EQ(atLarge->text("hp_txt")->text(), "10/100");
  // The 3000 seconds left are 50 minutes, shown as 00:50:00. The text beside it completes the
  // phrase.
  EXPECT_EQ(atLarge->text("time_txt")->text(), "00:50:00");
  EXPECT_EQ(atLarge->text("state_txt")->text(), "后逃走");
  EXPECT_EQ(textOf(list, "robbersescaping_panel/coolingtime_panel/time_txt"), "00:00");
  expectWords({{"banditListTitle_Image", "res/ui/banditsUi.png", "盗匪榜"}, {"already_Image", "res/ui/banditsUi.png", "已抓获"},
               {"time_btn.png", "res/ui/banditsUi.png", "清除"}});
  testing::expectNothingUnderTexts(list, labels, "bandit list", true);
  shot("bandit-list");

  // The bandit at large, as the sweep's reply shows it.
  Payload met = Payload::named("random_bandits_view")
                    .with("time", 0)
                    .withAny("bandit", std::make_shared<json>(*BanditsProxy::getInstance().getBanditsArr()[1]));
  // Sent through the same signal that opens scenes elsewhere, so the scene change itself is part
  // of the test.
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bandits_view").withAny("data", met));
  auto one = waitFor<BanditsSceneManager, RandomBanditsPopuoView>();
  ASSERT_TRUE(one) << "the met bandit did not open";
  ASSERT_TRUE(one->missingControls().empty()) << one->missingControls().front();
  world.driver.runFrames(3);
  // Level 12 and 10/100 belong to 7001; the caught bandit has level 15 and 70/100, so a wrong
  // index would show here.
  EXPECT_EQ(textOf(one, "randomBandits_panel/level_txt"), "12");
  EXPECT_EQ(textOf(one, "randomBandits_panel/hp_txt"), "10/100");
  EXPECT_EQ(textOf(one, "randomBandits_panel/fleeTime_txt"), "00:50:00");
  EXPECT_EQ(textOf(one, "randomBandits_panel/state_txt"), "后逃走");
  // The "time" of 0 in the payload means there is nothing to wait out, hence 00:00.
  EXPECT_EQ(textOf(one, "randomBandits_panel/time_txt"), "00:00");
  expectWords({{"banditTitle_Image", "res/ui/banditsUi.png", "盗匪出没"},
               {"invitefriendcombat_btn.png", "res/ui/commonUi.png", "邀请\n好友"}});
  testing::expectNothingUnderTexts(one, labels, "met bandit", true);
  shot("met-bandit");
}

}  // namespace
}  // namespace dorvane
