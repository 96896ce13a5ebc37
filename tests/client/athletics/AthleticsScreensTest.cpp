// The athletics scene's screens against the local test server in-process: the hub's level gates
// and coming-soon entries, the rival row, the rank challenge list's checks, prices and clock, the
// ranking's two types, and the free duel list with its duel of kind 2.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"
#include "application/model/FreePKProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/RankPKProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/ui/components/athletics/AFreedoLearnListPopuoView.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"
#include "application/view/ui/components/athletics/ARankFightListPopuoView.h"
#include "application/view/ui/components/athletics/ARankPKRankListPopuoView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateItemView.h"
#include "application/view/ui/components/athletics/AthleticsNavigateView.h"
#include "engine/ui/List.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Each test gets a clean fight state, empty rank and duel data and a fixed clock. It opens one of
// the athletics views under root, works it by taps, and reads the outcome from three recorders:
// the prompts, the requests the server counted, and the signals the Routed members caught. Views
// are made by open(); those that fill their rows from the server need waitForList() before a row
// is read.
class AthleticsScreens : public ShopFixture {
 protected:
  void SetUp() override {
    // The base goes first because the steps below use its store, and TearDown leaves it for last
    // for the same reason.
    ShopFixture::SetUp();
    resetFight();
    connectFightHooks();
    // Both proxies are singletons, so ranks, counts and cool-downs would pass from one test to the
    // next. They are emptied here and again in TearDown.
    RankPKProxy::getInstance().dispose();
    FreePKProxy::getInstance().dispose();
    // Each interface is mapped to its own name, so the tests can count requests under the same
    // name the client asks for.
    GameConfig::getInstance().setHttpInterface(
        {{"selectRankPvp", "selectRankPvp"}, {"addRankFightNum", "addRankFightNum"},
         {"clearRankFightTime", "clearRankFightTime"}, {"selectRankListAll", "selectRankListAll"},
         {"selectRankList", "selectRankList"}, {"initFreePvp", "initFreePvp"}, {"fightFreePvp", "fightFreePvp"},
         {"fightFreeAutoPvp", "fightFreeAutoPvp"}, {"fightFreeEndPvp", "fightFreeEndPvp"}});
    const auto dir = builtAppDir() / "res";
    addBuiltAtlas(store, "contestUi");
    store.addMTexture("TVIconUi", readFile(dir / "other" / "TVIconUi.xml"), readFile(dir / "other" / "TVIconUi.png"));
    // The singleton gets the plain address of the store and does not own it, so TearDown sets it
    // back to null before the base fixture is taken down.
    OtherTextureProxy::getInstance().setTextureList(&store);
    auto& shared = GameConfig::getInstance().assetManager();
    shared.addMTexture("commonUi", readFile(dir / "ui" / "commonUi.xml"), readFile(dir / "ui" / "commonUi.png"));
    // A fixed start well above the longest elapsed time used here: 5000 s before it still gives a
    // positive 995,000.
    SysTimeEventManager::getInstance().systimeNum = 1'000'000;
    // Both counts are taken at the end of SetUp, so they include what the setup itself has
    // registered. A view that cleans up after itself brings them back to exactly these numbers.
    clockBefore = SysTimeEventManager::getInstance().numFunctions();
    signalBefore = GameSignals::athleticsViewSignal.numListeners();
  }
  void TearDown() override {
    resetFight();
    // This must come before ShopFixture::TearDown, so the singleton never holds the address of a
    // store that is already taken down.
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    RankPKProxy::getInstance().dispose();
    FreePKProxy::getInstance().dispose();
    ShopFixture::TearDown();
  }

  template <typename View>
  std::shared_ptr<View> open() {
    // The view gets an empty mediator and a close function that only counts its calls. That
    // function captures the fixture, so the view must not call it once the test has ended. The
    // view returns without waiting for rows.
    auto view = std::make_shared<View>("scene", std::weak_ptr<BaseMediator>{}, Payload().withAny("close", std::function<void()>([this] { ++closes; })));
    root->addChild(view);
    return view;
  }
  void setLevel(int level) { AppModelList::getInstance().cdataModel().userObject->setLevel(level); }
  // Null stands for a list that is not built yet; waitForList counts on this to keep polling.
  static engine::ListPtr inner(const TListPtr& list) { return list ? list->listPanel : nullptr; }
  template <typename Row>
  std::shared_ptr<Row> row(const TListPtr& list, int index) {
    // A frame passes first so the list can lay out its rows. The list must already have its panel.
    // The result is null when the row has no renderer or one of another class, so callers assert
    // on it.
    driver.runFrames(1);
    return std::dynamic_pointer_cast<Row>(inner(list)->rendererFor(index));
  }
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    // A missing node, or one that is not a text, gives a readable marker such as "<no
    // fighting_btn>" in place of a crash, so a failed comparison names the path.
    return t ? t->text() : "<no " + path + ">";
  }
  void tap(const engine::DisplayObjectPtr& root, const std::string& path) {
    // A failed assertion leaves only this helper, not the calling test, which goes on with its
    // next line. The frame after the tap lets its effects land before anything is checked.
    ASSERT_TRUE(driver.tap(engine::TestDriver::findIn(root, path))) << path;
    driver.runFrames(1);
  }
  // The prompt texts since the last call.
  std::vector<std::string> newPrompts() {
    std::vector<std::string> out;
    // promptsSeen is a cursor into the recorded prompts. With three entries and a cursor of 2,
    // only the third is returned and the cursor moves to 3. Calling this and dropping the result
    // skips what came before the step under test.
    for (std::size_t i = promptsSeen; i < prompts.entries.size(); ++i) out.push_back(prompts.entries[i].content);
    promptsSeen = prompts.entries.size();
    return out;
  }
  bool waitForList(const TListPtr& list, int rows) {
    // The row count must match exactly, and false comes back when it never does. A list that
    // already has that many rows passes at once, so tests that refresh a list also wait for the
    // request count and for isRequestServer to clear.
    return runUntil([&] { return inner(list) && inner(list)->numItems() == rows; });
  }

  std::size_t clockBefore = 0, signalBefore = 0, promptsSeen = 0;
  // Raised by the close function that open() hands to each view; the tests that check it expect it
  // to stay 0.
  int closes = 0;
  // Members are built before SetUp runs, so a listener this recorder adds to the signal is already
  // part of signalBefore.
  Routed athletics{GameSignals::athleticsViewSignal};
  Routed scenes{GameSignals::scenesViewSignal};
  Routed popups{GameSignals::popupViewSignal};
};

TEST_F(AthleticsScreens, TheHubOpensEachEntryAtItsLevelAndTheComingSoonOnesDoNothing) {
  struct Case {
    int level, entry;
    const char* prompt;    // null: none
    const char* athletics;  // the sub-view asked; null: none
    const char* scene;      // the scene asked; null: none
  };
  // Each gated entry is tried one level below its gate and right on it: 9 and 10, 14 and 15, 11
  // and 12. The last two entries are tried at level 60, far above those gates, to show that level
  // is not what holds them back.
  const Case cases[] = {
      {9, 0, "此功能需要10级才能开放！", nullptr, nullptr},
      {10, 0, nullptr, "athletics_free_fight_view", nullptr},
      {14, 1, "此功能需要15级才能开放！", nullptr, nullptr},
      {15, 1, nullptr, "athletics_rank_pk_fight_view", nullptr},
      {11, 2, "此功能需要12级才能开放！", nullptr, nullptr},
      {12, 2, nullptr, nullptr, "scenes_pata_view"},
      {60, 3, nullptr, nullptr, nullptr},
      {60, 4, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " entry " + std::to_string(c.entry));
    setLevel(c.level);
    auto hub = open<AthleticsNavigateView>();
    ASSERT_TRUE(hub->missingControls().empty()) << hub->missingControls().front();
    // Opening the hub may itself leave signals or prompts, so all three recorders are emptied here
    // and what follows belongs to the tap alone.
    athletics.seen.clear();
    scenes.seen.clear();
    newPrompts();
    auto entry = row<AthleticsNavigateItemView>(hub->list(), c.entry);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(driver.tap(entry));
    driver.runFrames(1);
    EXPECT_EQ(newPrompts(), c.prompt ? std::vector<std::string>{c.prompt} : std::vector<std::string>{});
    EXPECT_EQ(athletics.names(), c.athletics ? std::vector<std::string>{c.athletics} : std::vector<std::string>{});
    EXPECT_EQ(scenes.names(), c.scene ? std::vector<std::string>{c.scene} : std::vector<std::string>{});
    if (c.scene) {
      EXPECT_FALSE(scenes.seen[0].has("data")) << "the tower opens with no data";
    }
    // The hub is removed so that the next case, at another level, starts with a single fresh one
    // in root.
    root->removeChildren(0, -1, true);
  }
  EXPECT_EQ(closes, 0) << "the hub never calls the scene's close function";
}

TEST_F(AthleticsScreens, TheHubShowsFiveEntriesAndASecondTapOnTheSelectedOneDoesNothing) {
  // Level 9 is below the gates of both entry 0 and entry 1, so choosing either one shows a prompt.
  // That makes each accepted choice visible, and a missing prompt means the tap was ignored.
  setLevel(9);
  auto hub = open<AthleticsNavigateView>();
  const auto list = inner(hub->list());
  ASSERT_EQ(list->numItems(), 5);
  EXPECT_EQ(list->verticalScrollPolicy(), engine::ScrollPolicy::Off) << "five entries fit one page";
  for (int i = 0; i < 5; ++i) {
    auto entry = row<AthleticsNavigateItemView>(hub->list(), i);
    ASSERT_TRUE(entry) << i;
    // Picture names count from 1 while rows count from 0: row 0 carries contestBtnIcon1_Image.
    const std::string id = std::to_string(i + 1);
    ASSERT_TRUE(entry->icon()) << i;
    ASSERT_TRUE(entry->caption()) << i;
    EXPECT_EQ(entry->icon()->name(), "contestBtnIcon" + id + "_Image");
    EXPECT_EQ(entry->caption()->name(), "contestBtnWord" + id + "_Image");
    EXPECT_EQ(entry->comingSoon() != nullptr, i >= 3) << "only the raid and own-cart entries are coming soon";
  }
  newPrompts();
  auto free = row<AthleticsNavigateItemView>(hub->list(), 0);
  auto rank = row<AthleticsNavigateItemView>(hub->list(), 1);
  ASSERT_TRUE(driver.tap(free));
  ASSERT_TRUE(driver.tap(free));
  driver.runFrames(1);
  EXPECT_EQ(newPrompts(), (std::vector<std::string>{"此功能需要10级才能开放！"})) << "the selected entry is not chosen again";
  // Choosing another entry moves the selection away, so the first one can be chosen again. Two
  // taps therefore give two prompts, in the order of the taps.
  ASSERT_TRUE(driver.tap(rank));
  ASSERT_TRUE(driver.tap(free));
  driver.runFrames(1);
  EXPECT_EQ(newPrompts(), (std::vector<std::string>{"此功能需要15级才能开放！", "此功能需要10级才能开放！"}));
}

TEST_F(AthleticsScreens, TheRivalRowShowsTheRecordWithTheHeadOfItsGender) {
  // An icon of zero or below falls back to a head chosen by gender, 90000004 for 1 and 90000003
  // for 0. A positive icon such as 15052005 is used as it is, whatever the gender.
  for (const auto& [icon, gender, head] : {std::tuple{0, 1, 90000004LL}, std::tuple{0, 0, 90000003LL},
                                           std::tuple{-3, 0, 90000003LL}, std::tuple{15052005, 1, 15052005LL}})
    EXPECT_EQ(APVPRivalListItemView::headOf(icon, gender), head) << icon << "/" << gender;
  // The rate is printed as given: 0.5 stays "0.5" and is not turned into 50, and a whole number
  // loses its decimals.
  for (const auto& [win, text] : {std::pair{50.0, "50"}, std::pair{0.5, "0.5"}, std::pair{68.5, "68.5"},
                                  std::pair{0.1, "0.1"}, std::pair{33.333, "33.333"}})
    EXPECT_EQ(APVPRivalListItemView::winText(win), text) << win;

  auto view = open<AFreedoLearnListPopuoView>();
  ASSERT_TRUE(waitForList(view->list(), 3));
  auto r = row<APVPRivalListItemView>(view->list(), 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text("name_txt")->text(), "青衫客");
  EXPECT_EQ(r->text("level_txt")->text(), "18");
  EXPECT_EQ(r->text("winRate_txt")->text(), "51");
  EXPECT_EQ(r->text("battle_txt")->text(), "64");
  EXPECT_EQ(r->text("rank_txt")->text(), "3");
  ASSERT_TRUE(r->head());
  EXPECT_EQ(r->head()->headId(), 90000004);
  EXPECT_FALSE(r->head()->touchable());
  EXPECT_FALSE(r->itemPanel->sonDisplay("fragment_Image")->visible());

  // Reused for another rival: that rival's head alone; data of another kind changes nothing.
  r->setData(APVPRivalListItemView::rivalRow(PVPRivalObject(json{{"uId", 5}, {"uName", "老渔翁"}, {"gender", 0}})));
  // Validating at once applies the new data without waiting for a frame. This rival has no icon
  // and gender 0, so the head changes from 90000004 to 90000003, and a child count of 1 shows that
  // the old head was taken out.
  r->validate();
  EXPECT_EQ(r->itemPanel->sonDisplayAs<TPanel>("rfCardImg_panel")->numChildren(), 1);
  EXPECT_EQ(r->head()->headId(), 90000003);
  // This object has no rival in it, so the row keeps the name it already shows.
  r->setData(json{{"goodsId", 3}});
  r->validate();
  EXPECT_EQ(r->text("name_txt")->text(), "老渔翁");

  // The highlight follows the list's selection.
  inner(view->list())->setSelectedIndex(1);
  // Fetching this row also runs a frame, which lets the selection reach the rows before the
  // highlights are compared.
  auto first = row<APVPRivalListItemView>(view->list(), 0);
  EXPECT_TRUE(r->itemPanel->sonDisplay("pitchup_Image")->visible());
  EXPECT_FALSE(first->itemPanel->sonDisplay("pitchup_Image")->visible());
}

TEST_F(AthleticsScreens, TheRankListShowsItsCountersAndLetsItsClockGoWhenClosed) {
  auto view = open<ARankFightListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  ASSERT_TRUE(waitForList(view->list(), 3));
  EXPECT_EQ(server.requestCount("selectRankPvp"), 1u);
  EXPECT_EQ(textOf(view, "myRankAndTimes_panel/rankNum_txt"), "12");
  EXPECT_EQ(textOf(view, "myRankAndTimes_panel/times_txt"), "5");
  EXPECT_EQ(textOf(view, "rPKCoolingtime_panel/time_txt"), "00:00");
  EXPECT_TRUE(view->isTimeEnd());
  EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore + 1) << "one clock from the first refresh";

  // The clock counts the cool-down down once a second.
  RankPKProxy::getInstance().rankPKTime = SysTimeEventManager::getInstance().systimeNum;
  seconds(1.05);
  EXPECT_EQ(textOf(view, "rPKCoolingtime_panel/time_txt"), "09:59");
  EXPECT_FALSE(view->isTimeEnd());

  // The refresh signal is sent by hand, so the view's handler runs again without a new request to
  // the server.
  GameSignals::athleticsViewSignal.dispatch(Payload::named("updata_rank_pk_fight_list"));
  EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore + 1) << "a later refresh adds no clock";

  // The text is fetched while the view still has children; after delPanel the path would no longer
  // lead to it. The pointer held here keeps it alive for the last check.
  auto rankNum = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(view, "myRankAndTimes_panel/rankNum_txt"));
  view->delPanel();
  // The second call must change nothing: the clock and the listener come off once, and the counts
  // end at the baseline, not below it.
  view->delPanel();
  EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore);
  EXPECT_EQ(GameSignals::athleticsViewSignal.numListeners(), signalBefore);
  EXPECT_EQ(view->numChildren(), 0);
  // 99 differs from the 12 on the screen, so a handler still listening would show up in the text.
  RankPKProxy::getInstance().rankPKMyRank = 99;
  GameSignals::athleticsViewSignal.dispatch(Payload::named("updata_rank_pk_fight_list"));
  EXPECT_EQ(rankNum->text(), "12") << "a refresh after the close touches nothing of the screen";
  EXPECT_EQ(closes, 0);
}

TEST_F(AthleticsScreens, TheRankListPricesAChallengeByTheBoughtCountAndAClearByTheTimeLeft) {
  // The price rises by 20 with each challenge already bought, the first costing 20.
  for (const auto& [bought, price] : {std::pair{0, 20}, std::pair{1, 40}, std::pair{2, 60}})
    EXPECT_EQ(ARankFightListPopuoView::buyPrice(bought), price);
  // The full 600 s cost 2 and anything less costs 1. The function gives 1 even for 0 s left; it is
  // the view that makes no offer once the cool-down is over.
  for (const auto& [left, price] : {std::pair{600.0, 2}, std::pair{599.0, 1}, std::pair{1.0, 1}, std::pair{0.0, 1}})
    EXPECT_EQ(ARankFightListPopuoView::clearPrice(left), price) << left;

  auto view = open<ARankFightListPopuoView>();
  ASSERT_TRUE(waitForList(view->list(), 3));
  auto& proxy = RankPKProxy::getInstance();
  const double now = SysTimeEventManager::getInstance().systimeNum;
  // Emptying the prompts here brings promptsSeen level with the recorder, which the count check
  // after the next tap depends on.
  newPrompts();

  proxy.rankPKBuyNum = 2;
  tap(view, "myRankAndTimes_panel/rankMinus_btn");
  ASSERT_EQ(prompts.entries.size(), promptsSeen + 1);
  EXPECT_EQ(prompts.entries.back().uitype, 2);
  EXPECT_EQ(prompts.entries.back().type, "oknore");
  EXPECT_EQ(newPrompts()[0], "<font color='#ffffff'>增加一次挑战机会，需要花费</font><font color='#FFCC00'>60</font>"
                             "<font color='#ffffff'>元宝。</font>");
  EXPECT_EQ(view->buyTimeMoney(), 60);

  struct Clear {
    double elapsed;
    const char* price;  // null: no offer
  };
  // With 600 s in total, 0 s elapsed leaves 600 and costs 2, and 1 s elapsed leaves 599 and costs
  // 1. At 600 s and beyond nothing is left, so no offer may appear.
  for (const Clear& c : {Clear{0, "2"}, Clear{1, "1"}, Clear{600, nullptr}, Clear{5000, nullptr}}) {
    proxy.rankPKTime = now - c.elapsed;
    // The view learns the time left only when its clock function runs. Calling it by hand with the
    // same now avoids waiting for a real tick, and without it the tap would act on the previous
    // case.
    view->showTimeFun(now);
    tap(view, "rPKCoolingtime_panel/minus_btn");
    const auto shown = newPrompts();
    if (!c.price) {
      EXPECT_TRUE(shown.empty()) << c.elapsed << ": the cool-down is over, the tap shows nothing";
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << c.elapsed;
    EXPECT_EQ(shown[0], std::string("<font color='#ffffff'>是否消耗</font><font color='#FFCC00'>") + c.price +
                            "</font><font color='#ffffff'>元宝清零冷却时间?</font>");
  }
  // Exactly 600 s since the start: over, and shown as such.
  proxy.rankPKTime = now - 600;
  view->showTimeFun(now);
  EXPECT_EQ(textOf(view, "rPKCoolingtime_panel/time_txt"), "00:00");
  proxy.rankPKTime = now;
  view->showTimeFun(now);
  EXPECT_EQ(textOf(view, "rPKCoolingtime_panel/time_txt"), "10:00");
}

TEST_F(AthleticsScreens, ABuyConfirmedWithTooFewIngotsOffersTheRechargeAndABoughtOneRefreshesTheList) {
  auto view = open<ARankFightListPopuoView>();
  ASSERT_TRUE(waitForList(view->list(), 3));
  auto& user = *AppModelList::getInstance().cdataModel().userObject;
  // 10 is less than 20, the lowest price a challenge can have, so the purchase fails whatever
  // count the server reported.
  user.money1 = 10;
  tap(view, "myRankAndTimes_panel/rankMinus_btn");
  // The record is copied out because confirming it adds another prompt, after which back() refers
  // to the new one. Calling okFun stands in for pressing the prompt's confirm button.
  auto offer = prompts.entries.back().record;
  ASSERT_TRUE(offer && offer->okFun);
  offer->okFun();
  EXPECT_EQ(prompts.entries.back().content, "元宝不足，是否充值？");
  EXPECT_EQ(prompts.entries.back().type, "okno");
  ASSERT_TRUE(prompts.entries.back().record->okFun);
  prompts.entries.back().record->okFun();
  EXPECT_EQ(popups.last(), "rechange_list_view");
  // Any request still on its way gets time to arrive, so the count of 0 means that none was sent.
  runUntilIdle();
  EXPECT_EQ(server.requestCount("addRankFightNum"), 0u) << "nothing is sent short of ingots";

  // Enough ingots: one challenge bought; the reply refreshes with no row selected.
  user.money1 = 5000;
  // A row is selected beforehand so that the refresh has something to clear; with no selection the
  // checks for -1 would pass without proving anything.
  inner(view->list())->setSelectedIndex(2);
  ASSERT_TRUE(view->currentRival());
  tap(view, "myRankAndTimes_panel/rankMinus_btn");
  prompts.entries.back().record->okFun();
  // The count can rise as soon as the request arrives, so the test also waits until no request is
  // in flight before it looks at the list.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("addRankFightNum") == 1 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_EQ(server.requestsFor("addRankFightNum")[0].body.value("num", 0), 1);
  EXPECT_EQ(inner(view->list())->numItems(), 3);
  EXPECT_EQ(inner(view->list())->selectedIndex(), -1) << "the buy's refresh starts the list again";
  EXPECT_FALSE(view->currentRival());
  newPrompts();
  // The fight button answering with the no-rival prompt shows that the view's own choice is gone,
  // not just the list's highlight.
  tap(view, "fighting_btn");
  EXPECT_EQ(newPrompts(), (std::vector<std::string>{ARankFightListPopuoView::kNoRival}));

  // The same after a clear of the cool-down.
  const double now = SysTimeEventManager::getInstance().systimeNum;
  // 10 s into the cool-down 590 s are left, so the clear is still on offer.
  RankPKProxy::getInstance().rankPKTime = now - 10;
  view->showTimeFun(now);
  inner(view->list())->setSelectedIndex(1);
  ASSERT_TRUE(view->currentRival());
  tap(view, "rPKCoolingtime_panel/minus_btn");
  // The answer is set before okFun sends the request that uses it up. Its uTime of 99 lies far
  // more than 600 s before the clock's 1,000,000, so the cool-down counts as over.
  server.setNextAnswer("clearRankFightTime", {{"result", 0}, {"data", json::object()}, {"rankList", {{"uTime", 99}}}});
  prompts.entries.back().record->okFun();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("clearRankFightTime") == 1 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_EQ(inner(view->list())->selectedIndex(), -1) << "the clear's refresh starts the list again";
  EXPECT_FALSE(view->currentRival());
  seconds(1.05);
  EXPECT_TRUE(view->isTimeEnd()) << "the cleared cool-down shows at the next tick";
}

TEST_F(AthleticsScreens, AChallengeChecksRivalCountAndCoolDownInThatOrderThenFightsKindThree) {
  auto view = open<ARankFightListPopuoView>();
  ASSERT_TRUE(waitForList(view->list(), 3));
  auto& proxy = RankPKProxy::getInstance();
  const double now = SysTimeEventManager::getInstance().systimeNum;
  struct Case {
    int rival, left;
    double elapsed;
    const char* prompt;
  };
  // Each case fails its own check and those after it, which proves the order. The first has no
  // rival, no challenges and a running cool-down, yet only the rival is mentioned. The second has
  // a rival, so the count speaks. The third has 3 challenges left and 1 s still to wait.
  for (const Case& c : {Case{-1, 0, 0, ARankFightListPopuoView::kNoRival},
                        Case{0, 0, 0, ARankFightListPopuoView::kNoChallenge},
                        Case{0, 3, 599, ARankFightListPopuoView::kCooling}}) {
    inner(view->list())->setSelectedIndex(c.rival);
    proxy.rankPKNum = c.left;
    proxy.rankPKTime = now - c.elapsed;
    view->showTimeFun(now);
    newPrompts();
    tap(view, "fighting_btn");
    EXPECT_EQ(newPrompts(), (std::vector<std::string>{c.prompt})) << c.prompt;
    EXPECT_FALSE(FightProxy::getInstance().currentFightType);
  }

  // Exactly 600 s have now passed and the 3 challenges of the last case remain, so all three
  // checks pass and the tap starts the fight.
  proxy.rankPKTime = now - 600;
  view->showTimeFun(now);
  inner(view->list())->setSelectedIndex(1);
  tap(view, "fighting_btn");
  const auto& fight = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->name, "排名赛");
  EXPECT_EQ(fight->type, 3);
  EXPECT_EQ(fight->startType, 2);
  ASSERT_TRUE(fight->data);
  EXPECT_EQ(fight->data->value("rivalId"), 90002);
  EXPECT_EQ(fight->data->value("rivalRank"), 3);

  // The fight started here ends on the rank arena screen.
  const auto* kind = FightProxy::getInstance().kind(fight->type);
  ASSERT_TRUE(kind && kind->back);
  // Starting the fight may already have asked for a scene, so the recorder is emptied and only the
  // way back is seen.
  scenes.seen.clear();
  kind->back(*fight, nullptr, FightProxy::BackCause::Result);
  EXPECT_EQ(scenes.names(), (std::vector<std::string>{"scenes_pvp_rank_view"}));
  EXPECT_EQ(scenes.lastData().value("eName", ""), "pvp_rank_mian_view");
}

TEST_F(AthleticsScreens, TheRankListLeadsToTheRankingAndTheReportsClosingItself) {
  for (const auto& [button, next] : {std::pair{"fightRank_btn", "athletics_rank_pk_rank_view"},
                                     std::pair{"fightReport_btn", "athletics_rank_pk_report_view"}}) {
    // Each button closes the view it belongs to, so every case needs a view of its own.
    auto view = open<ARankFightListPopuoView>();
    ASSERT_TRUE(waitForList(view->list(), 3));
    athletics.seen.clear();
    tap(view, button);
    EXPECT_TRUE(view->closed()) << button;
    EXPECT_EQ(athletics.names(), (std::vector<std::string>{next}));
    EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore) << button;
    root->removeChildren(0, -1, true);
  }
}

TEST_F(AthleticsScreens, TheRankingAsksTheWholeRankingOrThePlayersPartAlwaysFromTheTop) {
  auto view = open<ARankPKRankListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  ASSERT_TRUE(waitForList(view->list(), 20));
  auto r = row<APVPRivalListItemView>(view->list(), 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text("rank_txt")->text(), "1");

  // Opening asks for the whole ranking, and this button switches between it and the player's part:
  // part, whole, part. Waiting for idle after each tap lets one reply finish before the next
  // request.
  tap(view, "myFightRank_btn");
  runUntilIdle();
  tap(view, "myFightRank_btn");
  runUntilIdle();
  tap(view, "myFightRank_btn");
  runUntilIdle();
  // Going to the top asks again for the ranking now shown and does not switch it, hence two
  // selectRankList requests in a row below.
  tap(view, "gotoTop_btn");
  runUntilIdle();
  // The list is scrolled down first, so leftover rows or renderers would show when the empty page
  // arrives.
  inner(view->list())->setVerticalScrollPosition(600);
  // An empty page after a switch shows empty, not the other ranking's rows.
  server.setNextAnswer("selectRankListAll", {{"result", 0}, {"data", json::object()}, {"rankList", {{"list", json::array()}}}});
  tap(view, "myFightRank_btn");
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(inner(view->list())->numItems(), 0);
  EXPECT_TRUE(inner(view->list())->visibleRenderers().empty());

  std::vector<std::string> asked;
  for (const auto& req : server.requests()) {
    if (req.name != "selectRankListAll" && req.name != "selectRankList") continue;
    asked.push_back(req.name);
    // The fallback of -1 makes a request without the field fail, where a fallback of 0 would hide
    // it.
    EXPECT_EQ(req.body.value("start", -1), 0) << "the start sent is always 0";
    EXPECT_EQ(req.body.value("num", -1), 20);
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"selectRankListAll", "selectRankList", "selectRankListAll", "selectRankList",
                                             "selectRankList", "selectRankListAll"}));
  EXPECT_EQ(closes, 0);
  view->delPanel();
  EXPECT_EQ(GameSignals::athleticsViewSignal.numListeners(), signalBefore);
}

TEST_F(AthleticsScreens, TheFreeDuelStartsAtOnceWithAChosenRivalAndTestsNothingElse) {
  auto view = open<AFreedoLearnListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  ASSERT_TRUE(waitForList(view->list(), 3));
  EXPECT_EQ(server.requestCount("selectRankPvp"), 1u) << "the duel list asks the rank list's interface";
  newPrompts();
  tap(view, "fighting_btn");
  EXPECT_EQ(newPrompts(), (std::vector<std::string>{AFreedoLearnListPopuoView::kNoRival}));

  // The cool-down panel stands unwired with the layout's own text.
  const std::string layoutTime = textOf(view, "rPKCoolingtime_panel/time_txt");
  tap(view, "rPKCoolingtime_panel/minus_btn");
  // Two seconds are long enough for a one-second clock to tick, so an unchanged text shows that
  // none drives this panel.
  seconds(2);
  EXPECT_TRUE(newPrompts().empty());
  EXPECT_EQ(textOf(view, "rPKCoolingtime_panel/time_txt"), layoutTime);
  EXPECT_EQ(server.requestCount("selectRankPvp"), 1u);

  // A refresh asks again; rivals in the reply clear the choice, an empty reply leaves no rival.
  inner(view->list())->setSelectedIndex(0);
  ASSERT_TRUE(view->currentRival());
  tap(view, "refurbish_btn");
  ASSERT_TRUE(runUntil([&] { return server.requestCount("selectRankPvp") == 2 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_FALSE(view->currentRival());
  EXPECT_EQ(inner(view->list())->selectedIndex(), -1);
  // A rival is chosen again before the empty reply, so that its loss can be put down to that
  // reply.
  inner(view->list())->setSelectedIndex(2);
  server.setNextAnswer("selectRankPvp", {{"result", 0}, {"data", json::object()}, {"rankList", {{"list", json::array()}}}});
  tap(view, "refurbish_btn");
  ASSERT_TRUE(runUntil([&] { return server.requestCount("selectRankPvp") == 3 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_EQ(inner(view->list())->numItems(), 0);
  EXPECT_FALSE(view->currentRival());
  // The prepared empty answer served one request only; this refresh gets the server's usual three
  // rivals back for the fight below.
  tap(view, "refurbish_btn");
  ASSERT_TRUE(runUntil([&] { return server.requestCount("selectRankPvp") == 4 && !GameConfig::getInstance().isRequestServer; }));
  ASSERT_TRUE(waitForList(view->list(), 3));
  inner(view->list())->setSelectedIndex(2);
  ASSERT_TRUE(view->currentRival());
  EXPECT_EQ(view->currentRival()->uId, 90003);

  tap(view, "fighting_btn");
  const auto& fight = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->name, "自由切磋");
  EXPECT_EQ(fight->type, 2);
  EXPECT_EQ(fight->startType, 1);
  ASSERT_TRUE(fight->data);
  EXPECT_EQ(fight->data->value("rivalId"), 90003);
  EXPECT_EQ(closes, 0);
}

TEST_F(AthleticsScreens, TheDuelSendsItsRivalWithEveryTurnAndReturnsToTheDuelList) {
  auto& fights = FightProxy::getInstance();
  // No duel list is opened here, so the rivals it would have loaded are put into the proxy by
  // hand.
  FreePKProxy::getInstance().freePKArr = RankPKProxy::rivalsOf(json::array({{{"uId", 90002}}}));
  FightTypeObject duel;
  duel.name = "自由切磋";
  duel.type = 2;
  duel.startType = 1;
  duel.data = Payload().with("rivalId", 90002);
  fights.currentFightType = duel;
  const auto* kind = fights.kind(2);
  ASSERT_TRUE(kind && kind->start && kind->back);
  // Starting the duel sends initFreePvp, so its answer, with no rounds, must be ready before start
  // is called.
  server.setNextAnswer("initFreePvp", {{"result", 0}, {"data", json::object()}, {"round", json::array()}});
  kind->start(duel);
  ASSERT_TRUE(runUntil([&] { return server.requestCount("initFreePvp") == 1 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_EQ(server.requestsFor("initFreePvp")[0].body.value("rivalId", 0), 90002);

  // The rounds stand beside "data" in the reply, while the check below finds them inside "data" of
  // the signal, so the client has to move them on the way.
  const json turnReply = {{"result", 0}, {"data", json::object()}, {"round", json::array({{{"a1", 1}}})}};
  // The recorder is made only after the duel's start has been answered, so the single entry
  // expected below comes from the first turn.
  Routed battle{GameSignals::fightPVEReportSignal};
  FightProxy::TurnData turn;
  // The two ids travel as one string, "[3,5]", not as a JSON array, which is why the check below
  // compares text.
  turn.biaoshiId = {3, 5};
  server.setNextAnswer("fightFreePvp", turnReply);
  fights.MTGoRoundFun(turn);
  ASSERT_TRUE(runUntilIdle());
  // The battle takes the turn's rounds from under "data", beside which the update block travels.
  ASSERT_EQ(battle.seen.size(), 1u);
  EXPECT_EQ(battle.seen[0].value("data").value("round", json()).size(), 1u);
  server.setNextAnswer("fightFreeAutoPvp", turnReply);
  fights.ATGoRoundtFun({});
  ASSERT_TRUE(runUntilIdle());
  server.setNextAnswer("fightFreeEndPvp", turnReply);
  fights.endRoundFun({});
  ASSERT_TRUE(runUntilIdle());
  // The manual turn, the automatic turn and the end of the duel each send exactly one request, and
  // each must name the rival chosen at the start.
  for (const char* name : {"fightFreePvp", "fightFreeAutoPvp", "fightFreeEndPvp"}) {
    const auto sent = server.requestsFor(name);
    ASSERT_EQ(sent.size(), 1u) << name;
    EXPECT_EQ(sent[0].body.value("rivalId", 0), 90002) << name;
  }
  EXPECT_EQ(server.requestsFor("fightFreePvp")[0].body.value("biaoshiId", ""), "[3,5]");

  scenes.seen.clear();
  kind->back(duel, nullptr, FightProxy::BackCause::Result);
  EXPECT_EQ(scenes.names(), (std::vector<std::string>{"scenes_athletics_view"}));
  EXPECT_EQ(scenes.lastData().value("eName", ""), "athletics_free_fight_view");
}

}  // namespace
}  // namespace dorvane
