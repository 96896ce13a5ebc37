// The story map as a player meets it, against the local test server in-process: veteran01 opens
// the map from the bottom bar, reads its nodes and the heads-up panel, taps the first stage, reads
// its before-fight lines, fights it from the stage popup turn by turn, and comes back to the
// after-win lines and the stage's first star. The map reads as it should: its texts in place,
// nothing drawn under a text. And a new player's second tutorial: from the hall across the map,
// the plot and the stage popup into the first fight, through its guided turn to its last step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/BrightProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/GuideManager.h"
#include "application/view/ui/components/bright/BrightListPopuoView.h"
#include "application/view/ui/components/bright/BrightSceneManager.h"
#include "application/view/ui/components/bright/GutGuideView.h"
#include "application/view/ui/components/bright/TollgatePopuoView.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/support/BattleTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Looks its views up afresh on each call, because the scene, its overlay and the dialogue are
// replaced while a test runs. Apart from node(), the lookups give null or false when the thing
// wanted is not on screen, so they can serve directly as runUntil conditions.
class StoryMapEndToEnd : public testing::LiveBattleFixture {
 protected:
  // The proxy is a singleton and outlives the test. The first test leaves isGut true once its plot
  // has led to the popup, so it is put back here for whichever test runs next in the process.
  void TearDown() override {
    LiveBattleFixture::TearDown();
    TollgateProxy::getInstance().isGut = false;
  }
  // appView is a weak pointer: lock() gives null once the application is gone, which is why the
  // lookups below test the result first.
  static std::shared_ptr<ApplicationMediator> app() { return GameConfig::getInstance().appView.lock(); }
  // The cast doubles as the check for which scene is up: with something other than the map as base
  // sprite, it gives null.
  static std::shared_ptr<BrightSceneManager> scene() {
    auto a = app();
    return a ? std::dynamic_pointer_cast<BrightSceneManager>(a->sceneView->baseSprite) : nullptr;
  }
  static std::shared_ptr<BrightListPopuoView> hud() {
    auto s = scene();
    return s ? std::dynamic_pointer_cast<BrightListPopuoView>(s->view()) : nullptr;
  }
  static std::shared_ptr<TollgatePopuoView> popup() {
    auto s = scene();
    return s ? std::dynamic_pointer_cast<TollgatePopuoView>(s->overlay()) : nullptr;
  }
  // Two levels: the mediator's guideView owns the guide layer, and that layer's guideView() is
  // what it shows now. A guide view of another kind casts to null and counts as no dialogue.
  static std::shared_ptr<GutGuideView> dialogue() {
    auto a = app();
    auto guide = a ? a->guideView : nullptr;
    return guide ? std::dynamic_pointer_cast<GutGuideView>(guide->guideView()) : nullptr;
  }
  // The order of the conditions matters: each pointer is tested before it is used, and the count
  // of six is settled before front() is called. The first node's picture must be there too, so a
  // map whose nodes exist but have no picture yet does not pass.
  static bool mapShown() {
    auto s = scene();
    return s && hud() && hud()->panel() && s->tolltageView() && s->tolltageView()->nodes().size() == 6 &&
           s->tolltageView()->nodes().front()->picture();
  }
  // Call it once mapShown() has held, since scene() and its map view are used here without a test.
  // An unknown point id gives null.
  static TolltageViewPtr node(int pointId) {
    for (const auto& n : scene()->tolltageView()->nodes())
      if (n->toll()->pointId == pointId) return n;
    return nullptr;
  }
  // Taps the dialogue until it has shown `lines` lines and closed; its speakers and lines.
  std::vector<std::string> readDialogue(std::size_t lines) {
    // A dialogue that closes early or a tap that fails ends the loop with fewer entries, so
    // callers assert the size before they index the result.
    std::vector<std::string> read;
    for (std::size_t i = 0; i < lines; ++i) {
      auto view = dialogue();
      if (!view) break;
      // Stored before the tap, because the tap moves the dialogue on. Speaker and text are joined
      // by a full-width colon, which the prefix checks in the test rely on.
      read.push_back(view->speaker().append("：").append(view->message()));
      if (!world.driver.tap(view->panel()->sonDisplay("name_txt"))) break;
      // Gives the dialogue time to advance or close before the next pass looks it up again.
      world.driver.runFrames(2);
    }
    return read;
  }
};

TEST_F(StoryMapEndToEnd, TheFirstStageFromTheMapThroughItsPlotAndFightToItsFirstStar) {
  // Set before the login, so the session starts from this card list. The turn loop below needs at
  // least two hand cards each turn.
  world.server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(1003, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  });
  ASSERT_TRUE(testing::enterHallAs(world, entry, "veteran01", "secret03")) << "the hall did not open";
  // The turns below are played by taps, so the fight must not play itself.
  GameConfig::getInstance().isOpenAutoFight = false;
  std::shared_ptr<CueBtnView> mapButton;
  for (const auto& b : BottomManager::getInstance().buttons())
    if (b->name() == "mianBrightdart_btn") mapButton = b;
  ASSERT_TRUE(mapButton);
  ASSERT_TRUE(world.driver.tap(mapButton));
  ASSERT_TRUE(world.driver.runUntil(mapShown, 1200, 20)) << "the map with its nodes never showed";
  world.driver.runFrames(10);

  auto panel = hud();
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(panel->missingControls().empty()) << panel->missingControls().front();
  EXPECT_EQ(panel->text("level_txt"), "LV.15");
  // No stars yet; the same text is expected to read 1/18 at the end, after the win.
  EXPECT_EQ(panel->text("fame_txt"), "0/18");
  EXPECT_EQ(panel->text("vit_txt"), "30/30");
  // 4640 experience: levels 1 to 15 took 4340 of it, level 16 needs 610.
  EXPECT_EQ(panel->text("exp_txt"), "300/610");
  ASSERT_TRUE(panel->title());
  EXPECT_EQ(panel->title()->name(), "map_name_800001");
  const char* names[] = {"镇口伏击", "林间小道", "山神庙", "溪边渡口", "寨门前哨", "黑风寨"};
  const auto& nodes = scene()->tolltageView()->nodes();
  // names is in node order. mapShown() has already required exactly six nodes, so i stays inside
  // the six names.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    ASSERT_TRUE(nodes[i]->missingControls().empty()) << nodes[i]->missingControls().front();
    auto t = nodes[i]->panel()->sonDisplayAs<TText>("name_txt");
    // A missing text control gives an empty string, which differs from each name and fails the
    // check without a null access.
    EXPECT_EQ(t ? t->text() : "", names[i]);
  }
  // The state before the win: the marker is on the first stage and the second is closed. Both are
  // expected to have flipped at the end of the test.
  EXPECT_TRUE(node(810101)->holdsMarker());
  EXPECT_FALSE(node(810102)->open());
  ASSERT_FALSE(labels.empty()) << "no label list beside the application directory";
  testing::expectNothingUnderTexts(scene(), labels);
  // A fatal failure inside a helper function returns only from that helper; this wrapper makes it
  // stop the test as well.
  ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-story-map.png"));

  // The first stage: its three lines before the fight, then its popup.
  ASSERT_TRUE(world.driver.tap(node(810101)));
  // Waits for the portrait as well as the dialogue, so the text check and the picture below
  // include it.
  ASSERT_TRUE(world.driver.runUntil([] { return dialogue() && dialogue()->portrait(); }, 300, 10));
  testing::expectNothingUnderTexts(dialogue(), labels);
  ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-plot-dialogue.png"));
  const auto lines = readDialogue(3);
  ASSERT_EQ(lines.size(), 3u);
  // The comparison is by bytes, and the length comes from the same literal: in UTF-8 the four
  // characters of the prefix take 12 bytes, so 12 bytes of the line are compared.
  EXPECT_EQ(lines[0].substr(0, std::string("老镖头：").size()), "老镖头：");
  // The popup must be up and the dialogue gone before the test goes on to read the popup and tap
  // in it.
  ASSERT_TRUE(world.driver.runUntil([] { return popup() && popup()->panel() && !dialogue(); }, 300, 10))
      << "the stage popup did not open after the lines";
  EXPECT_TRUE(TollgateProxy::getInstance().isGut);
  world.driver.runFrames(30);
  auto gate = popup();
  ASSERT_TRUE(gate->missingControls().empty()) << gate->missingControls().front();
  EXPECT_EQ(gate->text("name_txt"), "镇口伏击");
  EXPECT_EQ(gate->text("glod1_txt"), "34");
  EXPECT_EQ(gate->text("exp1_txt"), "25");
  testing::expectNothingUnderTexts(gate, labels);
  ASSERT_NO_FATAL_FAILURE(testing::saveShot(world.driver, "dorvane-stage-popup.png"));

  ASSERT_TRUE(world.driver.tap(gate->fightButton(1)));
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() != nullptr; }, 1200, 20)) << "no battle opened";
  auto view = battle();
  ASSERT_TRUE(world.driver.runUntil([&] { return testing::turnReady(*view); }, 900, 20)) << "the first turn never came";
  // The battle is open, so its request has been recorded. A body without pointId yields the
  // default 0 and fails the comparison.
  EXPECT_EQ(world.server.requestsFor("initPve").front().body.value("pointId", 0), 810101);
  int turns = 0;
  // The limit of eight turns keeps a fight that does not finish from looping on; the assertion on
  // result() after the loop then reports it.
  while (!result() && turns < 8) {
    ++turns;
    // Kept as a local copy, so ids[0] and ids[1] still mean the same two cards after the first
    // tap.
    const std::vector<int> ids = testing::handIds(*view);
    ASSERT_GE(ids.size(), 2u) << "turn " << turns;
    for (std::size_t i = 0; i < 2; ++i) {
      ASSERT_TRUE(world.driver.tap(view->getCardBoxItem(ids[i])->handCardView));
      world.driver.runFrames(8);
    }
    // Read before the tap that starts the turn, because turnPlayed() needs the value from before
    // it to tell that this turn is over.
    const auto turn = testing::turnCommand(*view);
    ASSERT_TRUE(world.driver.tap(view->startFight_btn));
    ASSERT_TRUE(world.driver.runUntil(
        [&] {
          return testing::turnPlayed(*view, turn);
        },
        1800, 30))
        << "turn " << turns;
  }
  ASSERT_TRUE(result()) << "no result after " << turns << " turns";
  // The result view can exist before its panel does, and the button tapped below is a child of
  // that panel.
  ASSERT_TRUE(world.driver.runUntil([&] { return result()->panel() != nullptr; }, 300, 20));
  EXPECT_EQ(TollgateProxy::getInstance().getTollgate(810101), 1) << "the win's stars came in \"points\"";
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));

  // Back on the map with the point: the after-win lines, then the stage shows its star.
  ASSERT_TRUE(world.driver.runUntil([] { return mapShown() && dialogue(); }, 1200, 20))
      << "the after-win dialogue never came";
  EXPECT_EQ(dialogue()->dialogueType(), 1);
  EXPECT_FALSE(hud()->touchable()) << "the panel waits for the dialogue";
  const auto after = readDialogue(2);
  ASSERT_EQ(after.size(), 2u);
  // Each entry begins with its speaker, so the text is searched for within it and not compared
  // whole.
  EXPECT_NE(after[0].find("好身手！镖路总算通了。"), std::string::npos) << after[0];
  EXPECT_NE(after[1].find("前面还有落霞山，我们继续赶路。"), std::string::npos) << after[1];
  EXPECT_EQ(after[1].substr(0, std::string("老镖头：").size()), "老镖头：") << "the player's own name";
  // A few frames in which a popup could still open, so the checks that nothing is showing mean
  // something.
  world.driver.runFrames(5);
  EXPECT_FALSE(dialogue());
  EXPECT_FALSE(popup()) << "a won point opens no popup after its lines";
  EXPECT_TRUE(hud()->touchable());
  EXPECT_EQ(node(810101)->stars(), 1);
  EXPECT_FALSE(node(810101)->holdsMarker());
  EXPECT_TRUE(node(810102)->open());
  EXPECT_EQ(hud()->text("fame_txt"), "1/18");
}

// The centre of an object on the stage, where a player's finger lands.
engine::Point centreOf(const engine::DisplayObjectPtr& o) {
  // Bounds taken against nullptr are in stage coordinates, which is what tapAt expects. With x 100
  // and width 40, the centre lies at x 120.
  const auto b = o->getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

// Follows the tutorial step by step: wait until the expected action is current, tap at a stage
// position, then wait for the next action. The waits keep taps from arriving ahead of their step,
// and at() names the step reached when one fails.
TEST_F(StoryMapEndToEnd, ANewPlayersSecondTutorialLeadsFromTheHallAcrossTheMapIntoTheFirstFight) {
  // A player who has seen only the opening tutorial.
  json roles = world.server.fixture("roles");
  for (auto& role : roles["roles"])
    if (role.value("accId", 0) == 1001 && role.value("serverId", 0) == 8001)
      role["user"]["tutorialCompleted"] = json::array({1});
  // The loop above changed a local copy; the server sees the new tutorial state from this call on,
  // so it has to come before the login.
  world.server.setFixture("roles", roles);
  world.server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(1001, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  });
  auto& steps = TutorialEventManager::getInstance();
  // With node 0 the action's name alone decides. Otherwise the step's node must match too:
  // waiting("WaitEventAction", 5) stays false while the current step has node 2.
  auto waiting = [&](const char* action, int node = 0) {
    const auto* e = steps.currentEntry();
    if (!e || e->name != action) return false;
    return node == 0 || e->data.attribute("node").as_int() == node;
  };
  auto at = [&] { return steps.currentEntry() ? steps.currentEntry()->name : std::string("<none>"); };
  // The arrival condition is the map, not the hall, because the tutorial moves this player on
  // without a tap on the map button.
  ASSERT_TRUE(testing::enterHallAs(world, entry, "tester01", "secret01", [] { return mapShown(); }))
      << "tutorial 2 did not take the new player to the map";
  ASSERT_TRUE(TutorialProxy::getInstance().isRunning(2));
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("ShowDialogAction"); }, 600, 10)) << at();
  world.driver.tapAt(400, 100);
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("WaitEventAction", 2); }, 120, 5)) << at();

  // The hole lies over the first stage: the player taps it there.
  const auto first = centreOf(node(810101));
  world.driver.tapAt(first.x, first.y);
  ASSERT_TRUE(world.driver.runUntil([] { return dialogue() != nullptr; }, 120, 5)) << "no plot dialogue";
  // At most three taps, one for each line of the plot; the assertion after the loop requires that
  // they closed it.
  for (int i = 0; i < 3 && dialogue(); ++i) {
    // On the line's box: a tap on a portrait does not advance.
    world.driver.tapAt(400, 800);
    world.driver.runFrames(2);
  }
  ASSERT_FALSE(dialogue());
  ASSERT_TRUE(world.driver.runUntil([&] { return popup() && waiting("ShowDialogAction"); }, 300, 10)) << at();
  world.driver.tapAt(400, 100);
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("WaitEventAction", 4); }, 120, 5)) << at();

  // The hole over the first difficulty's fight button.
  const auto fight = centreOf(popup()->fightButton(1));
  world.driver.tapAt(fight.x, fight.y);
  ASSERT_TRUE(world.driver.runUntil([&] { return battle() != nullptr; }, 1200, 20)) << "the fight did not start";
  EXPECT_EQ(world.server.requestsFor("initPve").front().body.value("pointId", 0), 810101);
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("ShowDialogAction") && testing::turnReady(*battle()); }, 1800, 20))
      << at();
  auto view = battle();
  world.driver.tapAt(400, 100);
  // The three hand cards, one after the other, each in its hole.
  for (int node = 5; node <= 7; ++node) {
    ASSERT_TRUE(world.driver.runUntil([&] { return waiting("WaitEventAction", node); }, 120, 5)) << at();
    // Read again for each step, since the tap before may have changed the hand. The first id in
    // the current list is the card this step expects.
    const std::vector<int> ids = testing::handIds(*view);
    ASSERT_FALSE(ids.empty());
    const auto card = centreOf(view->getCardBoxItem(ids.front())->handCardView);
    world.driver.tapAt(card.x, card.y);
    world.driver.runFrames(8);
  }
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("ShowDialogAction"); }, 120, 5)) << at();
  world.driver.tapAt(400, 100);
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("WaitEventAction", 8); }, 120, 5)) << at();
  // Node 8 waits for a tap on an enemy, and the first in the list is used. The list is checked
  // before front() is called.
  const auto& enemies = view->fightRound->enemyList;
  ASSERT_FALSE(enemies.empty());
  const auto target = centreOf(enemies.front()->imgContainer);
  world.driver.tapAt(target.x, target.y);
  world.driver.runFrames(4);
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("ShowDialogAction"); }, 120, 5)) << at();
  world.driver.tapAt(400, 100);
  ASSERT_TRUE(world.driver.runUntil([&] { return waiting("WaitEventAction", 9); }, 120, 5)) << at();
  // The last step leaves the table free: the player fights on to the result.
  int turns = 0;
  while (!result() && turns < 8) {
    ++turns;
    // In turn 1 the cards were already tapped in steps 5 to 7 and the enemy in step 8, so only the
    // start button is left. From turn 2 on, the whole hand is tapped first.
    if (turns > 1) {
      const std::vector<int> ids = testing::handIds(*view);
      for (int id : ids) {
        ASSERT_TRUE(world.driver.tap(view->getCardBoxItem(id)->handCardView));
        world.driver.runFrames(8);
      }
    }
    const auto turn = testing::turnCommand(*view);
    ASSERT_TRUE(world.driver.tap(view->startFight_btn)) << "turn " << turns;
    ASSERT_TRUE(world.driver.runUntil(
        [&] {
          return testing::turnPlayed(*view, turn);
        },
        1800, 30))
        << "turn " << turns;
  }
  ASSERT_TRUE(result()) << "no result after " << turns << " turns";
  ASSERT_TRUE(world.driver.runUntil([&] { return result()->panel() != nullptr; }, 300, 20));
  EXPECT_EQ(TollgateProxy::getInstance().getTollgate(810101), 1);
  // Winning does not finish the tutorial: step 9 is still current while the result shows, and the
  // tutorial is expected to end after the OK button is tapped.
  EXPECT_TRUE(waiting("WaitEventAction", 9)) << "the last step waits for the way back: " << at();
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
  ASSERT_TRUE(world.driver.runUntil([] { return !TutorialProxy::getInstance().isRunning(2); }, 600, 10))
      << "tutorial 2 did not end on its last step: " << at();
}

}  // namespace
}  // namespace dorvane
