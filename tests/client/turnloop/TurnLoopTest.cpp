// The turn loop of a story-stage fight, in-process with the local test server: the first ready
// phase (counters, buttons, the deal), the table's layout as cards are played and taken back, the
// played turn's request, the switch to automatic play through to the result, a flee in the middle
// of a deal followed by a new fight, and the round player's watchdog.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "application/RegisterClass.h"
#include "application/model/fight/FightHooks.h"
#include "application/model/BrightProxy.h"
#include "application/model/SkillProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/view/PopupViewManager.h"
#include "application/view/fight/FightSceneView.h"
#include "application/view/fight/PVE/FightReadyMediator.h"
#include "application/view/fight/PVE/FightRoundMediator.h"
#include "application/view/fight/PVE/action/ready/MTFightOutCardCommand.h"
#include "application/view/fight/PVE/action/skill/FightSkillBaseAction.h"
#include "application/view/fight/PVE/components/FightHandCardContainer.h"
#include "application/view/fight/PVE/components/FightResultView.h"
#include "application/view/ui/components/prompt/PromptPopuoView.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Md5.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/model/ModelFixtures.h"
#include "tests/client/widgets/WidgetTestSupport.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Runs whole story-stage fights in a simulated client window against a local test server. A test
// opens a battle by handing a ready round to the scene signal, waits until the hand is dealt, taps
// cards or fires buttons, and scripts the server's next answer before the request goes out. The
// answered rounds then play through the view's mediators, and the tests check the table, the
// requests and the scene that follows. Time passes only as the test drives frames, so each
// animation or timeout needs an explicit advance or wait.
constexpr int kVeteranAcc = 1003;
constexpr int kVeteranServer = 8001;
constexpr int kVeteranId = 80031;

// Searches the display tree depth first and gives null when no battle is in it, so the tests use
// it both to fetch the view and to see that the fight has been left.
std::shared_ptr<FightSceneView> findView(const engine::DisplayObjectPtr& node) {
  if (auto view = std::dynamic_pointer_cast<FightSceneView>(node)) return view;
  if (auto c = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(node))
    for (int i = 0; i < c->numChildren(); ++i)
      if (auto found = findView(c->getChildAt(i))) return found;
  return nullptr;
}

// A ready round against two monsters (short ids 7 and 8) with a hand of the given cards.
json readyRound(const std::string& hand) {
  // The keys in p0 are the short ids that the hand in p1 refers to, and the values are the owned
  // cards from SetUp: hand 1,3,5 means cards 101, 102 and 103. A hand with a short id outside p0
  // would name no card. The keys in e2 and e3 are the monsters' short ids in the same way, and p3
  // and p4 show up as the counter 9/12.
  return {{"a1", 0},  {"p0", {{"1", 101}, {"3", 102}, {"5", 103}, {"6", 104}}}, {"p1", hand}, {"p2", 1000},
          {"p3", 9},  {"p4", 12}, {"e1", 1}, {"e2", {{"7", 310101}, {"8", 310102}}}, {"e3", {{"7", 150}, {"8", 200}}},
          {"b4", "30001011;30001012"}};
}

json battleRound(const std::string& played, const std::string& nextHand) {
  json r = {{"a1", 1}, {"a2", json::array({{{"c1", "0,0"}, {"c2", 7}, {"c3", "0"}, {"d1", 0}, {"d2", "40"}}})},
            {"p5", played}, {"p2", 960}};
  // An empty next hand leaves the key out altogether, so the round carries no p1 instead of an
  // empty one.
  if (!nextHand.empty()) r["p1"] = nextHand;
  return r;
}

json reply(json rounds) { return {{"result", 0}, {"data", json::object()}, {"round", std::move(rounds)}}; }

class TurnLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fight state lives in singletons, so leftovers of an earlier test are cleared before
    // tables and hooks are set up.
    testing::resetFight();
    testing::loadFightTables();
    connectFightHooks();
    world.store.addMTexture("cardBasisEffect", testing::readFile(testing::builtAppDir() / "res/mc/cardBasisEffect.xml"),
                            testing::readFile(testing::builtAppDir() / "res/mc/cardBasisEffect.png"));
    GameConfig& config = GameConfig::getInstance();
    config.isOpenAutoFight = false;
    config.isStartGame = true;
    config.setErrorXml(testing::shippedTable("errorxml"));
    // Client and server must share one key, since the client signs its requests with it.
    server.setSigningKey(config.CLIENT_KEY);
    ASSERT_TRUE(server.start(0));
    // The address is known only once the server runs, so it is read after the start.
    config.apiMainPath = server.baseUrl();
    config.setHttpInterface({{"initPve", "initPve"}, {"fightPve", "fightPve"}, {"fightEndPve", "fightEndPve"},
                             {"fightAutoPve", "fightAutoPve"}});
    // The session is opened directly in the server's state, and its tid goes into the client's
    // config. The requests carry it in their signature, so both sides have to hold the same one.
    server.withState([&](testserver::GameState& s) { config.tid = s.openSession(kVeteranAcc, kVeteranServer, kVeteranId); });
    AppModelList::getInstance().cdataModel().userObject = UserObject::makePlayerRecord(json{{"uId", kVeteranId}, {"level", 15}});
    // These owned ids are the ones the ready round's p0 points to; a card missing here could not
    // be dealt.
    for (auto [owned, card] : {std::pair{101, 100102}, {102, 100101}, {103, 100104}, {104, 100103}})
      testing::ownCard(owned, card);
    TollgateProxy::getInstance().settollgateList(testing::shippedTable("pointxml"));
    FightTypeObject stage;
    stage.type = 1;
    stage.startType = 1;
    stage.data = Payload(json{{"pid", 810101}, {"plevel", 1}});
    // open() skips the request that normally starts a stage fight, so the type of the running
    // fight is set by hand. The way back to the story map after the fight builds on it.
    FightProxy::getInstance().currentFightType = stage;
  }
  void TearDown() override {
    testing::resetFight();
    server.stop();
    GameConfig::getInstance().isStartGame = false;
    AppModelList::getInstance().cdataModel().bowOut();
  }

  // Hands the rounds to the scene signal as if the opening request had been answered. Two frames
  // let the scene be built; the result is null if no battle stands on the stage then, so callers
  // check it first.
  std::shared_ptr<FightSceneView> open(const json& rounds) {
    json r = {{"type", 1}, {"round", rounds}};
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", r));
    world.driver.runFrames(2);
    return findView(world.app()->sceneView);
  }
  // Until the turn command of the running ready phase is built (the hand dealt).
  bool dealt(const std::shared_ptr<FightSceneView>& view, double seconds = 3) {
    // The limit is given in frames at 60 a second: the default of 3 seconds allows 180.
    return world.driver.runUntil(
        [&] {
          auto ready = std::dynamic_pointer_cast<FightReadyMediator>(view->readyMediator);
          // The battle shows once its day picture has arrived; only then can it be tapped.
          return ready && ready->command() && view->visible();
        },
        static_cast<int>(seconds * 60), 20);
  }
  // Gives null when no ready phase is running or its command is another kind than the manual one.
  std::shared_ptr<MTFightOutCardCommand> manual(const std::shared_ptr<FightSceneView>& view) {
    auto ready = std::dynamic_pointer_cast<FightReadyMediator>(view->readyMediator);
    return ready ? std::dynamic_pointer_cast<MTFightOutCardCommand>(ready->command()) : nullptr;
  }
  // Returns false when the hand has no such card or the tap does not land. The short advance lets
  // the table rearrange before a test measures it.
  bool tapCard(const std::shared_ptr<FightSceneView>& view, int shortId) {
    auto box = view->getCardBoxItem(shortId);
    const bool tapped = box && world.driver.tap(box->handCardView);
    world.advance(0.1);
    return tapped;
  }
  // Where the played cards' centres lie, in whole points of the scene.
  std::vector<std::pair<int, int>> table(const std::shared_ptr<FightSceneView>& view) {
    // The centres are rounded to whole points so that they can be compared exactly in spite of
    // fractions in scale or position.
    std::vector<std::pair<int, int>> out;
    for (const auto& face : view->playedMCArr)
      out.emplace_back(static_cast<int>(std::lround(face->x() + face->width() / 2)),
                       static_cast<int>(std::lround(face->y() + face->height() / 2)));
    return out;
  }
  // Waits for two things: the request has arrived, and the client is no longer waiting for its
  // answer. The count alone would be reached before the reply is handled.
  bool waitFor(const std::string& name, std::size_t count) {
    return world.driver.runUntil([&] { return server.requestCount(name) >= count && !GameConfig::getInstance().isRequestServer; },
                                 600, 20);
  }
  std::string signedTurn(const std::string& fields) const {
    // Id, tid, fields and key are joined without separators, so the caller must pass the fields in
    // signing order.
    return engine::md5Hex(std::to_string(kVeteranId) + GameConfig::getInstance().tid + fields +
                          GameConfig::getInstance().CLIENT_KEY);
  }

  testing::WidgetWorld world;
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  testing::FileRoots roots;
};

TEST_F(TurnLoop, TheFirstReadyPhaseCountsDealsAndOffersOnlyTheEndOfTheTurn) {
  auto view = open(json::array({readyRound("1,3,5")}));
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->shufflingAction);
  world.advance(0.1);
  EXPECT_TRUE(view->shufflingAction->visible()) << "the shuffle slides in first";
  ASSERT_TRUE(dealt(view));
  EXPECT_EQ(view->roundNum_txt->text(), "1");
  EXPECT_EQ(view->cardNum_txt->text(), "9/12");
  EXPECT_FALSE(view->autofight_btn->visible());
  EXPECT_TRUE(view->atthebell_btn->visible());
  EXPECT_FALSE(view->passFight_btn->visible());
  EXPECT_FALSE(view->startFight_btn->visible());
  std::vector<int> boxes;
  for (std::size_t i = 0; i < view->headCardBoxArr.size(); ++i)
    if (view->headCardBoxArr[i]->cardInfo) boxes.push_back(static_cast<int>(i));
  // Box 0 stays empty here: the place of a card depends on the size of the hand, not just on its
  // position in it.
  EXPECT_EQ(boxes, (std::vector<int>{1, 2, 3})) << "a hand of three in boxes 1 to 3";
  // Two opponents stand in slots 1 and 2, and the info panel waits for a tap.
  EXPECT_TRUE(view->enemyMCArr[1]->visible());
  EXPECT_TRUE(view->enemyMCArr[2]->visible());
  EXPECT_FALSE(view->enemyMCArr[0]->visible());
  EXPECT_FALSE(view->enemyInfo_panel->visible());
}

TEST_F(TurnLoop, PlayedCardsLieInARowThatClosesUpAndAFourthTapOpensTheCard) {
  auto view = open(json::array({readyRound("1,3,5,6")}));
  ASSERT_TRUE(view && dealt(view));
  using P = std::vector<std::pair<int, int>>;
  ASSERT_TRUE(tapCard(view, 1));
  // A single card lies at the middle, 320. Further cards stand 150 points apart around it: two at
  // 244 and 394, three at 170, 320 and 470.
  EXPECT_EQ(table(view), (P{{320, 484}}));
  EXPECT_TRUE(view->startFight_btn->visible());
  {
    // The played card leaves the start button free to tap.
    const auto card = view->playedMCArr[0]->getBounds(view.get());
    const auto button = view->startFight_btn->getBounds(view.get());
    EXPECT_TRUE(card.y + card.height <= button.y || button.y + button.height <= card.y ||
                card.x + card.width <= button.x || button.x + button.width <= card.x)
        << "the card lies over the start button";
  }
  // The two buttons exclude each other: with a card on the table the turn can be started, with
  // none it can only be ended.
  EXPECT_FALSE(view->atthebell_btn->visible());
  ASSERT_TRUE(tapCard(view, 3));
  EXPECT_EQ(table(view), (P{{244, 484}, {394, 484}}));
  ASSERT_TRUE(tapCard(view, 5));
  EXPECT_EQ(table(view), (P{{170, 484}, {320, 484}, {470, 484}}));


  // Taking back the middle one: its grey copy in the box.
  auto middle = view->getCardBoxItem(3);
  // The grey copy is what a tap reaches in the box of a played card, so the card must count as
  // played before that tap makes sense.
  ASSERT_TRUE(middle && middle->isPlayed);
  ASSERT_TRUE(world.driver.tap(middle->grayCardView));
  world.advance(0.1);
  // Cards 1 and 5 move in to the two-card places, so no gap stays where card 3 lay.
  EXPECT_EQ(table(view), (P{{244, 484}, {394, 484}}));
  EXPECT_FALSE(middle->isPlayed);

  for (int id : {1, 5}) {
    ASSERT_TRUE(world.driver.tap(view->getCardBoxItem(id)->grayCardView));
    world.advance(0.1);
  }
  EXPECT_TRUE(view->playedMCArr.empty());
  EXPECT_TRUE(view->atthebell_btn->visible()) << "an empty table offers the end of the turn again";
  EXPECT_FALSE(view->startFight_btn->visible());

  // A full table: a fourth tap opens that card's detail and plays nothing.
  for (int id : {1, 3, 5}) ASSERT_TRUE(tapCard(view, id));
  ASSERT_TRUE(world.driver.tap(view->getCardBoxItem(6)->handCardView));
  world.advance(0.1);
  EXPECT_EQ(view->playedMCArr.size(), 3u);
  // Exactly one detail has opened, which also shows that the taps that played or took back cards
  // opened none.
  ASSERT_EQ(world.details.size(), 1u);
  EXPECT_EQ(world.details[0].card, view->getCardBoxItem(6)->cardInfo);
}

TEST_F(TurnLoop, APlayedTurnSendsItsCardsAndTheTappedMonsterAndARefusalEndsTheFight) {
  auto view = open(json::array({readyRound("1,3,5")}));
  ASSERT_TRUE(view && dealt(view));
  ASSERT_TRUE(tapCard(view, 3));
  ASSERT_TRUE(tapCard(view, 5));
  // The second monster: two opponents stand in slots 1 and 2.
  auto second = view->fightRound->enemyList[1];
  ASSERT_TRUE(second->imgContainer);
  ASSERT_TRUE(world.driver.tap(second->imgContainer));
  EXPECT_TRUE(second->imgContainer->filter()) << "the picked monster is tinted";
  // The pick is exclusive: only the tapped monster carries the tint.
  EXPECT_FALSE(view->fightRound->enemyList[0]->imgContainer->filter());
  EXPECT_TRUE(view->enemyInfo_panel->visible());

  // The log starts after the battle was opened, so it holds only the scenes that the refusal
  // brings.
  testing::ScreenLog scenes(GameSignals::scenesViewSignal);
  server.setNextAnswer("fightPve", {{"result", 800002}});
  view->startFight_btn->triggeredSignal.dispatch();
  ASSERT_TRUE(waitFor("fightPve", 1));
  const json body = server.requestsFor("fightPve").front().body;
  EXPECT_EQ(body.value("biaoshiId", ""), "[3,5]");
  EXPECT_EQ(body.value("monsterId", 0), second->shortId);
  // The cards are signed as 3,5 with the monster's short id straight after them, although the body
  // carries the list with brackets.
  EXPECT_EQ(body.value("key", ""), signedTurn("3,5" + std::to_string(second->shortId)));
  // The refused turn cannot go on: the fight ends as fleeing ends it, back on the story map.
  ASSERT_TRUE(world.driver.runUntil([&] { return !findView(world.app()->sceneView); }, 120, 10));
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_bright_view"});
  // The refusal's box opens over the map; its OK closes it.
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // The box may be missing or not yet touchable in the first frames, so each poll looks
        // again. The tap itself is the last condition, and the wait ends once it lands.
        auto box = std::dynamic_pointer_cast<PromptPopuoView>(world.app()->promptView->promptView());
        auto ok = box ? box->shownButton("ok_btn") : nullptr;
        return ok && box->panel()->touchable() && world.driver.tap(ok);
      },
      120, 10));

  // An answered turn plays its round.
  view = open(json::array({readyRound("1,3,5")}));
  ASSERT_TRUE(view && dealt(view));
  ASSERT_TRUE(tapCard(view, 3));
  ASSERT_TRUE(tapCard(view, 5));
  // The command is held here because the view moves on to the battle round; its ended state can
  // then still be asked.
  auto command = manual(view);
  ASSERT_TRUE(command);
  server.setNextAnswer("fightPve", reply(json::array({battleRound("3,5", "1,3,5")})));
  view->startFight_btn->triggeredSignal.dispatch();
  // The server keeps counting across both fights of this test, so the second turn is request
  // number 2.
  ASSERT_TRUE(waitFor("fightPve", 2));
  EXPECT_TRUE(command->ended());
  ASSERT_TRUE(view->roundMediator) << "the battle round plays";
}

TEST_F(TurnLoop, AutomaticPlayReturnsTheTableAndPlaysEveryRoundToTheResult) {
  auto view = open(json::array({readyRound("1,3,5")}));
  ASSERT_TRUE(view && dealt(view));
  // Card 1 is laid out on purpose while the server's first round plays card 3. The table must
  // follow the round and not the player's unfinished choice.
  ASSERT_TRUE(tapCard(view, 1));
  auto box1 = view->getCardBoxItem(1);
  // The pointer is kept so that the later check compares identity: a new deal would put another
  // record in the box, even for the same card.
  auto dealtCard = box1->cardInfo;
  // One answer carries the rest of the fight: a round playing card 3, one playing 1 and 5, and the
  // result round with a1 at 2. That is why no second request is expected.
  server.setNextAnswer("fightAutoPve",
                       reply(json::array({battleRound("3", "1,3,5"), battleRound("1,5", "1,3,5"),
                                          {{"a1", 2}, {"f0", 1}, {"f2", 60}, {"f3", 45}}})));
  view->autofight_btn->triggeredSignal.dispatch();
  EXPECT_TRUE(view->playedMCArr.empty()) << "the table goes back before the request";
  EXPECT_FALSE(box1->isPlayed);
  ASSERT_TRUE(waitFor("fightAutoPve", 1));

  // The switch: the hand on screen plays the first round's cards, without a shuffle or a deal.
  ASSERT_TRUE(world.driver.runUntil([&] { return view->playedMCArr.size() == 1; }, 120, 20));
  EXPECT_FALSE(view->shufflingAction->visible());
  EXPECT_EQ(view->getCardBoxItem(1)->cardInfo, dealtCard) << "nothing was dealt again";
  EXPECT_EQ(view->playedMCArr.front(), view->getCardBoxItem(3)->handCardView);

  // Every later ready phase shuffles, deals and plays its round's cards.
  bool shuffled = false;
  std::size_t mostOnTable = 0;
  // Gives null until the result view is the open popup, so it can be polled while other popups or
  // none are showing.
  auto result = [&] {
    auto app = GameConfig::getInstance().appView.lock();
    return app && app->popView ? std::dynamic_pointer_cast<FightResultView>(app->popView->baseSprite) : nullptr;
  };
  ASSERT_TRUE(world.driver.runUntil(
      [&] {
        // The shuffle and the cards on the table are gone again by the time the result shows. They
        // are therefore sampled at every poll: one flag for having been seen and one maximum.
        shuffled = shuffled || view->shufflingAction->visible();
        mostOnTable = std::max(mostOnTable, view->playedMCArr.size());
        // The panel is required too, since its button is tapped next.
        return result() && result()->panel();
      },
      1200, 30));
  EXPECT_TRUE(shuffled);
  EXPECT_EQ(mostOnTable, 2u) << "the second round's two cards";
  EXPECT_EQ(server.requestCount("fightAutoPve"), 1u) << "no request in automatic play";

  testing::ScreenLog scenes(GameSignals::scenesViewSignal);
  ASSERT_TRUE(world.driver.tap(result()->panel()->sonDisplay("resultOK_btn")));
  world.advance(0.5);
  ASSERT_FALSE(scenes.names.empty());
  EXPECT_EQ(scenes.names.back(), "scenes_bright_view");
}

TEST_F(TurnLoop, AfterFleeingADealTheNewFightsButtonsSendOneRequestEach) {
  std::shared_ptr<PromptObject> asked;
  // The listener keeps the prompt, so the test can answer the question by calling its okFun
  // directly.
  auto c = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>& p) { asked = p; });
  auto first = open(json::array({readyRound("1,3,5")}));
  ASSERT_TRUE(first);
  world.advance(0.45);  // the shuffle has played, the cards are flying
  first->taopao_btn->triggeredSignal.dispatch();
  ASSERT_TRUE(asked && asked->okFun);
  asked->okFun();
  // A full second passes so that anything still pending from the fled deal has the time to run
  // before the new fight opens.
  world.advance(1);
  // The handler writes to a local pointer, so it must not stay connected when the test ends.
  c.disconnect();

  auto view = open(json::array({readyRound("1,3,5")}));
  ASSERT_TRUE(view && view != first && dealt(view));
  server.setNextAnswer("fightEndPve", reply(json::array({battleRound("", "1,3,5")})));
  view->atthebell_btn->triggeredSignal.dispatch();
  ASSERT_TRUE(waitFor("fightEndPve", 1));
  // The wait ends with the first request. Half a second more gives a duplicate from the fled
  // fight's command the time to arrive and be counted.
  world.advance(0.5);
  EXPECT_EQ(server.requestCount("fightEndPve"), 1u) << "the fled fight's command sends nothing";
}

TEST_F(TurnLoop, AStageFightReturnsToTheMapUnlessTheBattleTutorialLeadsOn) {
  testing::ScreenLog scenes(GameSignals::scenesViewSignal);
  // This stands for a result round, with a1 at 2 as in the automatic fight; the calls without an
  // argument stand for a flee.
  Payload result(json{{"a1", 2}, {"f0", 1}});
  TutorialProxy::getInstance().isRun = true;
  TutorialProxy::getInstance().newbieTID = 2;
  FightProxy::getInstance().UserUpgradeEndJump(&result);
  EXPECT_TRUE(scenes.names.empty()) << "during the battle tutorial its next step leads on";
  // A flee is no result, but the tutorial leads on after it too.
  FightProxy::getInstance().UserUpgradeEndJump();
  EXPECT_TRUE(scenes.names.empty()) << "a flee in the battle tutorial stays in it";
  // Clearing the running flag is enough to lift the exception, even though newbieTID stays at 2.
  TutorialProxy::getInstance().isRun = false;
  FightProxy::getInstance().UserUpgradeEndJump(&result);
  ASSERT_EQ(scenes.names, std::vector<std::string>{"scenes_bright_view"});
  FightProxy::getInstance().UserUpgradeEndJump();
  EXPECT_EQ(scenes.names.size(), 2u);
  EXPECT_EQ(scenes.names.back(), "scenes_bright_view");
}

// An action that never reports its end (actor 7), and one that reports it twice (actor 8), straight
// to the round player's continuation.
class Silent : public FightSkillBaseAction {
 public:
  using FightSkillBaseAction::FightSkillBaseAction;
  // Only actor 8 calls the continuation, twice in a row; with actor 7 nothing happens and the
  // round player has to get on by itself.
  void startAction() override {
    if (!actionInfo || actionInfo->c2 != 8 || !raw) return;
    raw();
    raw();
  }
  // The continuation is kept here and called directly, not through endAction, which lets an end
  // through only once. The second call therefore really reaches the round player.
  std::function<void()> raw;
};

TEST_F(TurnLoop, TheWatchdogEndsAnActionThatNeverCallsBackAndASecondEndCountsNothing) {
  int built = 0;
  RegisterClass::getInstance().addSkillAction(
      "application.view.fight.PVE.action.skill.skill0", "FightSkillAction0",
      [&](std::weak_ptr<FightSceneView> s, std::shared_ptr<FightActionObject> a, std::function<void()> end) {
        ++built;
        // The base class gets no end callback, so the round player can be reached only through
        // raw.
        auto action = std::make_shared<Silent>(std::move(s), std::move(a), nullptr);
        action->raw = std::move(end);
        return action;
      });
  auto view = open(json::array({readyRound("1,3,5")}));
  ASSERT_TRUE(view && dealt(view));
  // Three actions follow one another: actor 8 ends at once, actor 7 never does, and the last actor
  // 8 shows whether the round goes on after the timeout.
  json round = {{"a1", 1},
                {"a2", json::array({{{"c1", "0,0"}, {"c2", 8}}, {{"c1", "0,0"}, {"c2", 7}}, {{"c1", "0,0"}, {"c2", 8}}})},
                {"p1", "1,3,5"}};
  server.setNextAnswer("fightEndPve", reply(json::array({round})));
  view->atthebell_btn->triggeredSignal.dispatch();
  ASSERT_TRUE(waitFor("fightEndPve", 1));
  ASSERT_TRUE(world.driver.runUntil([&] { return built == 2; }, 60, 20)) << "the first action ended at once";
  auto player = std::dynamic_pointer_cast<FightRoundMediator>(view->roundMediator);
  ASSERT_TRUE(player);
  // The index counts from 0, so 1 is the silent action. Had both ends of the first action counted,
  // the player would already stand at 2.
  EXPECT_EQ(player->index(), 1) << "a second end did not skip an action";
  // Together with the 0.4 seconds below this brackets the watchdog: it must not fire within 9.8
  // seconds of waiting, but must have fired by 10.2.
  world.advance(9.8);
  EXPECT_EQ(built, 2) << "still waiting for the silent action";
  world.advance(0.4);
  EXPECT_EQ(built, 3) << "the watchdog ended it and the round went on";
  // The last action ends itself, again twice, and the surplus end after the final action must not
  // keep the round from finishing.
  ASSERT_TRUE(world.driver.runUntil([&] { return player->ended(); }, 120, 20));
  // Back to the shipped registration.
  RegisterClass::setRegisterClass();
}

}  // namespace
}  // namespace dorvane
