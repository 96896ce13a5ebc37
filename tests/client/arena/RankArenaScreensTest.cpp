// The rank arena's screens against the local test server in-process: the arena and its three
// tabs (the rival rows with their rewards and heads, the cool-down, the prices and the refused
// challenges, the prestige exchange), the money hook of a closed arena, and the rival line-up
// popup opened from the ranking tab.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/RankPKProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/view/ui/components/pvpRank/PvpPkAwardListItemView.h"
#include "application/view/ui/components/pvpRank/PvpPkAwardListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListItemView.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpPkRankListPopuoView.h"
#include "application/view/ui/components/pvpRank/PvpRankPopuoView.h"
#include "application/view/ui/components/team/RivalTeamListPopuoView.h"
#include "application/view/ui/components/team/TeamHeadListItemClass.h"
#include "application/vo/object/SystemObject.h"
#include "engine/display/TextField.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Drives the real arena view with taps and frames while the in-process server answers, and checks
// the drawn texts, the prompts and the requests sent. Opening the view on a list tab sends the
// rival request; its reply fills RankPKProxy and raises the athletics signal, after which a few
// frames are needed before the rows can be read. Prices come from the shared SystemObject, money
// from the user object and time from the clock singleton, and tests write to them directly. Set-up
// therefore saves the prices, and tear-down closes the view before it restores them.
class RankArenaScreens : public ShopFixture {
 protected:
  void SetUp() override {
    addBuiltAtlas(store, "pvpRankUi");
    addBuiltAtlas(store, "teamUi");
    addBuiltAtlas(store, "number");
    ShopFixture::SetUp();
    RankPKProxy::getInstance().dispose();
    RankPKProxy::getInstance().setRankAwardXml(shippedTable("rankAwardxml"));
    GameConfig& config = GameConfig::getInstance();
    config.setPVPArenafBgXml(shippedTable("pvpArenaxml"));
    config.setHttpInterface({{"selectRankPvp", "selectRankPvp"},
                             {"addRankFightNum", "addRankFightNum"},
                             {"clearRankFightTime", "clearRankFightTime"},
                             {"rivalLayout", "rivalLayout"},
                             {"fightRankPvp", "fightRankPvp"},
                             {"buyGoods", "buyGoods"}});
    // This is the configuration's own object, not a copy: a price a test writes through sys is the
    // price the screen reads.
    sys = config.initSystemInfo;
    // A fatal failure here skips the test body but still runs TearDown, which is why that checks
    // sys before using it.
    ASSERT_TRUE(sys);
    // Saved by value so that the prices a test changes can be put back for the tests after it.
    savedSys = *sys;
    // A large fixed time keeps starts such as now - 600 well above 0, which would mean that no
    // cool-down was started.
    clock.systimeNum = 100000;
  }
  void TearDown() override {
    // view stays null in a test that opens no arena. A test that closed the arena itself gets a
    // second delPanel here.
    if (view) view->delPanel();
    if (sys) *sys = savedSys;
    RankPKProxy::getInstance().dispose();
    // The layer of floating texts is a singleton too, so a text left on it would be found by the
    // next test.
    FontAward::getInstance().clear();
    ShopFixture::TearDown();
  }

  // Puts the arena on the stage at the given tab: 0 for the challenges, 1 for the ranking, 2 for
  // the exchange. The view is kept in the fixture so that TearDown can close it, and it has no
  // mediator.
  std::shared_ptr<PvpRankPopuoView> openArena(int page = 0) {
    view = std::make_shared<PvpRankPopuoView>("pvp_rank_mian_view", std::weak_ptr<BaseMediator>(),
                                              Payload().with("page", page));
    root->addChild(view);
    return view;
  }
  // Opens the arena and waits for the rival list to be drawn.
  std::shared_ptr<PvpRankPopuoView> openListed(int page = 0) {
    openArena(page);
    // An ASSERT cannot be used in a function that returns a value, so a missing reply is recorded
    // as a failure and the view is returned anyway. The condition looks for a first signal, so it
    // waits for nothing if one was recorded earlier in the test.
    EXPECT_TRUE(runUntil([&] { return !athletics.seen.empty(); }));
    // The signal marks the data as taken; the rows are drawn in the frames after it.
    driver.runFrames(2);
    return view;
  }
  // Collects the list's rows of the wanted type. Items without a renderer, or with one of another
  // type, are left out, so an index in the result need not be the index in the list. A missing
  // list gives no rows.
  template <typename Row>
  static std::vector<std::shared_ptr<Row>> rowsOf(const TListPtr& list) {
    std::vector<std::shared_ptr<Row>> out;
    if (!list || !list->listPanel) return out;
    for (int i = 0; i < list->listPanel->numItems(); ++i)
      if (auto row = std::dynamic_pointer_cast<Row>(list->listPanel->rendererFor(i))) out.push_back(row);
    return out;
  }
  // Searches the challenge list if that tab is open and otherwise the ranking list, so it may not
  // be called on the exchange tab, where neither pane is there to read. Null means that no drawn
  // row has that rank.
  std::shared_ptr<PvpPkFightListItemView> rowOfRank(int rank) {
    for (const auto& row : rowsOf<PvpPkFightListItemView>(view->fightPane() ? view->fightPane()->list()
                                                                             : view->rankPane()->list()))
      if (row->rival() && row->rival()->rank == rank) return row;
    return nullptr;
  }
  // A missing control comes back as a marker with its path, so the comparison fails with a
  // readable message instead of following a null pointer.
  std::string shown(const std::string& path) const {
    auto t = driver.findAs<TText>(path);
    return t ? t->text() : "<missing " + path + ">";
  }
  static std::string textOf(const TTextPtr& t) { return t ? t->text() : "<none>"; }
  // The texts floating on the reward text layer.
  static std::set<std::string> floating() {
    std::set<std::string> out;
    auto& layer = FontAward::getInstance();
    // Children that are not text fields are skipped, and the set folds equal texts into one.
    for (int i = 0; i < layer.numChildren(); ++i)
      if (auto t = std::dynamic_pointer_cast<engine::TextField>(layer.getChildAt(i))) out.insert(t->text());
    return out;
  }
  // A successful list reply with fixed counters: rank 12, 5 challenges, no running cool-down and
  // none bought. Tests that check the top panel rely on the 12 and the 5.
  static json rivals(json list) {
    return {{"result", 0},
            {"data", json::object()},
            {"rankList", {{"list", std::move(list)}, {"uRank", 12}, {"uNum", 5}, {"uTime", 0}, {"buyNum", 0}}}};
  }

  SysTimeEventManager& clock = SysTimeEventManager::getInstance();
  // Shares ownership of the configuration's price object, while savedSys below holds the values it
  // had before the test.
  std::shared_ptr<SystemObject> sys;
  SystemObject savedSys;
  std::shared_ptr<PvpRankPopuoView> view;
  Routed athletics{GameSignals::athleticsViewSignal};
  Routed popups{GameSignals::popupViewSignal};
  Routed scenes{GameSignals::scenesViewSignal};
};

// Checks the drawn rows against three made-up rivals, then moves to the ranking tab and sends it
// an empty, a filled and again an empty list.
TEST_F(RankArenaScreens, TheChallengeTabListsTheRivalsWithTheirRewardsAndHeads) {
  // The action entries hold pugixml nodes, which are handles into this document, so it has to stay
  // alive as long as they are used.
  pugi::xml_document steps;
  steps.load_string(R"(<step><action name="WaitEventAction" value="tutorial9" node="1"/></step>)");
  std::vector<TutorialEventManager::ActionEntry> entries;
  for (auto a : steps.child("step").children("action")) entries.push_back({"WaitEventAction", a});
  // Reset to 0 so that the 1 seen after opening comes from the arena's own report.
  TutorialProxy::getInstance().newbieSID = 0;
  TutorialEventManager::getInstance().getActionFun(entries);

  // The rivals cover a rank with ingots, a rank without them and a rank with no reward row. The
  // third line-up mixes an unknown card with an id sent as text.
  server.setNextAnswer("selectRankPvp",
                       rivals({{{"uId", 1}, {"uName", "甲"}, {"level", 20}, {"win", 68.5}, {"rank", 1},
                                {"layoutTempl", {100101, 100102, 100103}}},
                               {{"uId", 4}, {"uName", "乙"}, {"level", 16}, {"win", 51}, {"rank", 4},
                                {"layoutTempl", {100101, 100102, 100103, 100104}}},
                               {{"uId", 9}, {"uName", "丙"}, {"level", 15}, {"win", 0}, {"rank", 0},
                                {"layoutTempl", {100101, 999999, "100103"}}}}));
  openListed();
  // front() is evaluated only when the assertion fails, so it is not called on an empty list.
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(TutorialProxy::getInstance().newbieSID, 1) << "the arena reports its first step when shown";
  EXPECT_EQ(server.requestCount("selectRankPvp"), 1u);
  EXPECT_EQ(view->page(), 0);
  EXPECT_TRUE(view->fightPane());
  // Both numbers come from the reply built by rivals(), while the ingots and coins below come from
  // the player's own data.
  EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/topInfo_panel/rank_txt"), "12");
  EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/topInfo_panel/pkTime_txt"), "5");
  EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/gold_txt"), "5000");
  EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/coin_txt"), "250000");

  struct Case {
    int rank;
    std::string name, level, win, coin, gold, prestige;
    std::vector<bool> heads;
  };
  // Rank 0 has no reward row and shows zeros. Its third head is drawn, so the id sent as the text
  // "100103" is read like a number.
  const Case cases[] = {
      {1, "甲", "20", "68.5", "125000", "200", "30000", {true, true, true}},
      {4, "乙", "16", "51", "50000", "0", "7000", {false, false, false}},  // four ids: no heads
      {0, "丙", "15", "0", "0", "0", "0", {true, false, true}},           // the card table lacks the second
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    auto row = rowOfRank(c.rank);
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(row->text("name_txt")), c.name);
    EXPECT_EQ(textOf(row->text("level_txt")), c.level);
    EXPECT_EQ(textOf(row->text("win_txt")), c.win);
    EXPECT_EQ(textOf(row->text("rank_txt")), std::to_string(c.rank));
    EXPECT_EQ(textOf(row->text("coin_txt")), c.coin);
    EXPECT_EQ(textOf(row->text("gold_txt")), c.gold);
    EXPECT_EQ(textOf(row->text("shengw_txt")), c.prestige);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row->headShown(i), c.heads[i]) << "slot " << i + 1;
  }
  // headCard counts from 0, so 1 is the second id of the line-up.
  EXPECT_EQ(rowOfRank(1)->headCard(1)->cardId, 100102);
  // The tap lands on a text, not on the challenge button; selecting a row must not start a fight.
  ASSERT_TRUE(driver.tap(rowOfRank(1)->text("name_txt")));
  EXPECT_TRUE(rowOfRank(1)->isSelected()) << "a tap on the row body selects it";
  EXPECT_TRUE(prompts.entries.empty()) << "and starts nothing";

  // An empty list leaves the rows; the ranking tab shows the same rivals in the same order.
  server.setNextAnswer("selectRankPvp", rivals(json::array()));
  // Changing the tab sends a new list request, which takes the queued empty answer.
  ASSERT_TRUE(driver.tap(view->tabBar()->tabAt(1)));
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 2; }));
  driver.runFrames(2);
  ASSERT_TRUE(view->rankPane());
  EXPECT_FALSE(view->fightPane()) << "the challenge pane was released";
  EXPECT_EQ(server.requestCount("selectRankPvp"), 2u);
  auto ranking = rowsOf<PvpPkFightListItemView>(view->rankPane()->list());
  EXPECT_TRUE(ranking.empty()) << "the ranking list had no rows yet and an empty reply gives none";
  // Tapping the tab that is already open asks again. The queued answer was used up, so this reply
  // is the fixture's.
  ASSERT_TRUE(driver.tap(view->tabBar()->tabAt(1)));
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 3; }));
  driver.runFrames(2);
  std::vector<int> order;
  for (const auto& row : rowsOf<PvpPkFightListItemView>(view->rankPane()->list())) order.push_back(row->rival()->uId);
  EXPECT_EQ(order, (std::vector<int>{90001, 90002, 90003})) << "the fixture's rivals, in the reply's order";
  // This time the list has three rows to lose, so the check shows that an empty reply removes rows
  // that are already drawn.
  server.setNextAnswer("selectRankPvp", rivals(json::array()));
  ASSERT_TRUE(driver.tap(view->tabBar()->tabAt(1)));
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == 4; }));
  driver.runFrames(2);
  EXPECT_TRUE(rowsOf<PvpPkFightListItemView>(view->rankPane()->list()).empty()) << "an empty list shows empty";
}

// Moves the start of the cool-down around a running clock and checks the countdown, the refusals,
// the clear button and what remains after closing.
TEST_F(RankArenaScreens, TheCoolDownCountsDownAndDecidesWhatAChallengeAndTheClearButtonDo) {
  // Counted before the arena opens and including the fixture's own recorder; the number has to be
  // back at this value after closing.
  const auto listeners = GameSignals::athleticsViewSignal.numListeners();
  openListed();
  // Counted with the arena open, so closing it must bring the clock's functions down by exactly
  // one.
  const auto before = clock.numFunctions();
  auto& proxy = RankPKProxy::getInstance();
  struct Case {
    double started;  // before the next tick; 0: never
    std::string text;
    bool over;
  };
  // 600 - 599 leaves one second. A start 100 seconds in the future leaves 700, which is 11:40, so
  // the display is not capped at ten minutes.
  for (const Case& c : {Case{599, "00:01", false}, Case{600, "00:00", true}, Case{0, "00:00", true},
                        Case{-100, "11:40", false}}) {
    SCOPED_TRACE(c.text);
    // The start is set relative to the coming tick, since the label is read only after the clock
    // has reached it.
    const double next = clock.systimeNum + 1;
    // 0 is passed on unchanged because it means never started; next - 0 would be a cool-down that
    // has just begun.
    proxy.rankPKTime = c.started == 0 ? 0 : next - c.started;
    ASSERT_TRUE(runUntil([&] { return clock.systimeNum >= next; }, 120));
    EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/topInfo_panel/lengTime_txt"), c.text);
    EXPECT_EQ(view->isTimeEnd(), c.over);
  }

  // A challenge while the cool-down runs or no challenge is left is refused here, in this order;
  // the tutorial hears of the challenge before any check.
  const double now = clock.systimeNum;
  pugi::xml_document steps;
  steps.load_string(R"(<step><action name="WaitEventAction" value="tutorial9" node="2"/></step>)");
  std::vector<TutorialEventManager::ActionEntry> entries;
  for (auto a : steps.child("step").children("action")) entries.push_back({"WaitEventAction", a});
  // Cleared once before the loop, so a value above 0 shows that a refused challenge was reported
  // too.
  TutorialProxy::getInstance().newbieSID = 0;
  TutorialEventManager::getInstance().getActionFun(entries);
  auto row = rowOfRank(3);
  ASSERT_TRUE(row);
  struct Refusal {
    int left;
    double started;
    const char* text;
  };
  // In the first case both reasons hold and the missing challenge wins. The second has no
  // cool-down, and the third has challenges left with 500 seconds to run.
  for (const Refusal& r : {Refusal{0, now - 100, PvpRankPopuoView::kNoChallenge},
                           Refusal{0, 0, PvpRankPopuoView::kNoChallenge},
                           Refusal{2, now - 100, PvpRankPopuoView::kCooling}}) {
    SCOPED_TRACE(r.text);
    proxy.rankPKNum = r.left;
    proxy.rankPKTime = r.started;
    // The view works out whether the cool-down is over in its tick, so it is ticked by hand after
    // the start is changed.
    view->tick(clock.systimeNum);
    ASSERT_TRUE(driver.tap(driver.find("pvpPkFight_btn")));
    ASSERT_FALSE(prompts.entries.empty());
    EXPECT_EQ(prompts.entries.back().content, r.text);
    EXPECT_EQ(prompts.entries.back().uitype, 1);
    EXPECT_GT(TutorialProxy::getInstance().newbieSID, 0) << "the challenge was reported to the tutorial";
  }
  // The last case left 2 challenges and a running cool-down, yet the text is about the rival: a
  // null rival is refused before the cool-down is looked at.
  view->startPVPFight(nullptr);
  EXPECT_EQ(prompts.entries.back().content, PvpRankPopuoView::kNoRival);
  runUntilIdle();
  EXPECT_EQ(server.requestCount("fightRankPvp"), 0u);

  // The clear button offers its fixed price while the cool-down runs, and does nothing after.
  sys->rankClearCDCost = 25;
  // 599 and 5 seconds left cost the same; the remaining time does not enter the price.
  for (double left : {599.0, 5.0}) {
    // With 5 seconds left the start is now - 595, and 600 - 595 gives the 5 back.
    proxy.rankPKTime = now - (600 - left);
    view->tick(now);
    const auto shownBefore = prompts.entries.size();
    ASSERT_TRUE(driver.tap(driver.find("endLeng_btn")));
    ASSERT_EQ(prompts.entries.size(), shownBefore + 1) << left;
    // The amount stands between font tags, so the search for ">25<" cannot match a 25 inside a
    // longer number.
    EXPECT_NE(prompts.entries.back().content.find(">25<"), std::string::npos) << prompts.entries.back().content;
    EXPECT_EQ(prompts.entries.back().type, "oknore");
    EXPECT_EQ(view->clearCoolMoney(), 25);
  }
  // Exactly 600 seconds have passed, the first moment at which the button has nothing to clear.
  proxy.rankPKTime = now - 600;
  view->tick(now);
  const auto shownBefore = prompts.entries.size();
  ASSERT_TRUE(driver.tap(driver.find("endLeng_btn")));
  EXPECT_EQ(prompts.entries.size(), shownBefore) << "no prompt once the cool-down is over";

  // Closing takes the tick off the clock; the money hook left behind touches nothing.
  view->delPanel();
  EXPECT_EQ(clock.numFunctions(), before - 1);
  EXPECT_EQ(GameSignals::athleticsViewSignal.numListeners(), listeners);
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // The hook is still set on the user after closing, so later money changes go on calling it.
  ASSERT_TRUE(user->reBound);
  // Money is changed and the hook called as an update would do, to show that the closed view is
  // not filled again.
  user->money1 = 1;
  user->reBound();
  driver.runFrames(61);
  EXPECT_EQ(view->numChildren(), 0);
}

// Confirms the same purchase twice, one ingot short and then with the exact price, and checks that
// a request goes out just for the second.
TEST_F(RankArenaScreens, ABoughtChallengeCostsTheTablePriceAndIsPaidOnlyWithEnoughIngots) {
  sys->rankMatchNumMoneyRate = 30;
  openListed();
  // Three challenges are already bought and the price below is still 30, so it does not rise with
  // their number.
  RankPKProxy::getInstance().rankPKBuyNum = 3;
  auto& user = *AppModelList::getInstance().cdataModel().userObject;

  user.money1 = 29;
  // The price prompt opens with too few ingots as well; the money is compared when the player
  // confirms.
  ASSERT_TRUE(driver.tap(driver.find("addPKTime_btn")));
  ASSERT_FALSE(prompts.entries.empty());
  EXPECT_EQ(prompts.entries.back().content,
            "<font color='#ffffff'>增加一次挑战机会，需要花费</font><font color='#FFCC00'>30</font>"
            "<font color='#ffffff'>元宝。</font>");
  EXPECT_EQ(prompts.entries.back().type, "oknore");
  EXPECT_EQ(view->buyTimeMoney(), 30);
  // OK with 29 ingots replaces the purchase by a second prompt, whose own OK leads to the recharge
  // list.
  prompts.entries.back().record->callOk();
  EXPECT_EQ(prompts.entries.back().content, PvpRankPopuoView::kNoIngots);
  EXPECT_EQ(prompts.entries.back().type, "okno");
  prompts.entries.back().record->callOk();
  EXPECT_EQ(popups.last(), "rechange_list_view");
  runUntilIdle();
  EXPECT_EQ(server.requestCount("addRankFightNum"), 0u);

  // Ingots equal to the price pay; the reply's 0 counters are taken as sent.
  user.money1 = 30;
  ASSERT_TRUE(driver.tap(driver.find("addPKTime_btn")));
  server.setNextAnswer("addRankFightNum",
                       {{"result", 0}, {"data", json::object()}, {"rankList", {{"uNum", 0}, {"buyNum", 0}}}});
  prompts.entries.back().record->callOk();
  // Counted after the confirmation but before pumping, so the next signal is the one raised by the
  // purchase reply.
  const auto signalled = athletics.seen.size();
  ASSERT_TRUE(runUntil([&] { return athletics.seen.size() == signalled + 1; }));
  const auto sent = server.requestsFor("addRankFightNum");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("num", 0), 1);
  EXPECT_EQ(RankPKProxy::getInstance().rankPKNum, 0);
  EXPECT_EQ(RankPKProxy::getInstance().rankPKBuyNum, 0);
  // The top panel follows the signal, so the 0 from the reply is drawn and not only stored.
  EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/topInfo_panel/pkTime_txt"), "0");
}

// Opens the exchange tab with prestige one short of a rounded price, tries to buy, then repeats it
// with the exact amount.
TEST_F(RankArenaScreens, ThePrestigeTabPricesItsGoodsAndExchangesOnlyWhatThePlayerCanPay) {
  auto& user = *AppModelList::getInstance().cdataModel().userObject;
  user.money3 = 849;
  // goods() gives the shared catalogue entry, so the price and discount must be changed before the
  // rows are built.
  auto changed = goods(970002);
  ASSERT_TRUE(changed);
  // 999 * 0.85 = 849.15, shown and charged as 850. Rounding down would give 849, which the player
  // could pay here.
  changed->price = 999;
  changed->discount = 0.85;
  // openArena is used and not openListed, because this tab sends no list request and waiting for
  // its signal would fail.
  openArena(2);
  driver.runFrames(2);
  ASSERT_TRUE(view->missingControls().empty());
  ASSERT_TRUE(view->awardPane());
  // The exchange swaps the panel with rank and challenges for the one with the player's prestige.
  EXPECT_FALSE(driver.find("pvpPkArena_panel/pvpPkTop_panel/topInfo_panel")->visible());
  EXPECT_TRUE(driver.find("pvpPkArena_panel/pvpPkTop_panel/currentShengw_panel")->visible());
  EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/currentShengw_panel/shengw_txt"), "849");
  EXPECT_EQ(server.requestCount("selectRankPvp"), 0u) << "the exchange asks for nothing";

  auto rows = rowsOf<PvpPkAwardListItemView>(view->awardPane()->list());
  ASSERT_EQ(rows.size(), 2u) << "the goods of type 5 on sale";
  EXPECT_EQ(rows[0]->goods()->goodsId, 970001);
  EXPECT_EQ(textOf(rows[0]->text("shengw_txt")), "200");
  EXPECT_EQ(textOf(rows[0]->text("explain_txt")), "以声望兑换强化石");
  EXPECT_FALSE(rows[0]->text("awardNum_txt")->visible());
  EXPECT_EQ(textOf(rows[1]->text("item_txt")), CardProxy::getInstance().getCard(100206)->cardName);
  EXPECT_EQ(textOf(rows[1]->text("shengw_txt")), "850") << "999 at 85 % rounds up";
  ASSERT_TRUE(rows[1]->icon()->card());

  // exchange() is called directly instead of through a tap. Its refusal floats on the reward text
  // layer and opens no prompt.
  rows[1]->exchange();
  driver.runFrames(2);
  EXPECT_TRUE(floating().count(PvpPkAwardListItemView::kTooLittle));
  runUntilIdle();
  EXPECT_EQ(server.requestCount("buyGoods"), 0u);

  // Prestige equal to the price is enough.
  user.money3 = 850;
  // The reply carries the player's new prestige, and this 0 is what the panel has to show
  // afterwards.
  server.setNextAnswer("buyGoods", {{"result", 0}, {"data", {{"user", {{"money3", 0}}}}}});
  rows[1]->exchange();
  ASSERT_TRUE(runUntilIdle());
  const auto sent = server.requestsFor("buyGoods");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("goodsId", 0), 970002);
  EXPECT_EQ(shown("pvpPkArena_panel/pvpPkTop_panel/currentShengw_panel/shengw_txt"), "0")
      << "the money hook redraws the prestige";
}

// Follows one rival from the ranking row to the popup, its pages and the card detail, then opens a
// second rival to show that nothing of the first remains.
TEST_F(RankArenaScreens, TheRankingTabShowsARivalsLineUpInThePopup) {
  openListed(1);
  // The third row's button lies below the fold: the player scrolls to it first.
  view->rankPane()->list()->listPanel->scrollToIndex(2);
  driver.runFrames(2);
  auto row = rowOfRank(4);
  ASSERT_TRUE(row);
  // The search is limited to this row because the rows share the button's name.
  ASSERT_TRUE(driver.tap(engine::TestDriver::findIn(row, "lookTeam_btn")));
  ASSERT_TRUE(runUntil([&] { return popups.last() == "popup_rival_team_view"; }))
      << server.requestCount("rivalLayout") << " sent; prompts: " << ::testing::PrintToString(prompts.texts());
  const auto sent = server.requestsFor("rivalLayout");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("rivalId", 0), 90003);

  // The fixture only records the popup signal, so the test builds the popup itself; it reads the
  // line-up the reply left in RankPKProxy.
  auto popup = std::make_shared<RivalTeamListPopuoView>("RivalTeamListPopuoView", std::weak_ptr<BaseMediator>());
  root->addChild(popup);
  // The panel is not there right after the popup is added, so its controls may be read only after
  // this wait.
  ASSERT_TRUE(runUntil([&] { return popup->panel() != nullptr; }));
  driver.runFrames(20);
  ASSERT_TRUE(popup->missingControls().empty()) << popup->missingControls().front();
  EXPECT_EQ(shown("rivalTeamList_panel/name_txt"), "老渔翁");
  // Level 15 opens 8 slots: two pages, no locked head; slot 4 holds nobody.
  ASSERT_EQ(popup->entries().size(), 8u);
  // Pages count from 0, so 1 is the second and last one.
  EXPECT_EQ(popup->lastPage(), 1);
  EXPECT_EQ(popup->headList()->listPanel->numItems(), 8);
  for (const auto& e : popup->entries()) EXPECT_NE(e.status, TeamSlotEntry::Locked) << e.index;
  // entries() counts from 0: index 3 is slot 4, the gap in the line-up, and the hero after it
  // keeps his own place instead of moving up.
  EXPECT_EQ(popup->entries()[3].status, TeamSlotEntry::Empty);
  EXPECT_EQ(popup->entries()[4].card->id, 305);
  const auto heads = rowsOf<TeamHeadListItemClass>(popup->headList());
  ASSERT_GE(heads.size(), 4u);
  for (int i : {0, 1, 2}) EXPECT_TRUE(heads[i]->showsHero()) << "the rival's hero in slot " << i + 1;
  EXPECT_TRUE(heads[3]->showsPlus());
  EXPECT_FALSE(heads[3]->showsHero());
  // The expected total is built from the proxy's own data: the HP of all the rival's heroes plus
  // that of the one armour piece in the first line.
  int heroes = 0;
  for (const auto& [pos, card] : RankPKProxy::getInstance().rivalTeamList) heroes += card->hp;
  const auto armour = RankPKProxy::getInstance().getTeamLineEquip(1);
  // Checked first because at(3) would throw if the line had no piece under that key.
  ASSERT_TRUE(armour && armour->count(3));
  EXPECT_EQ(shown("rivalTeamList_panel/hp_txt"), "HP:" + std::to_string(heroes + armour->at(3)->hp));
  popup->nextPage();
  EXPECT_EQ(popup->page(), 1);
  popup->nextPage();
  EXPECT_EQ(popup->page(), 1) << "clamped to the last page";

  // The hero picture opens the card detail of another player's card.
  ASSERT_TRUE(popup->infoView()->itemObj() && popup->infoView()->itemObj()->card);
  popup->infoView()->tapPicture();
  EXPECT_EQ(popups.last(), "popup_card_info_view");
  // The detail's request is nested in the signal as a Payload of its own, so it is fetched as a
  // pointer and checked before use.
  const Payload* request = popups.seen.back().get<Payload>("data");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->value("scenes"), 0);
  EXPECT_EQ(request->value("isPlus"), true);
  EXPECT_EQ(request->value("isSelf"), false);

  ASSERT_TRUE(driver.tap(driver.find("rivalTeamList_panel/close_btn")));
  driver.runFrames(20);
  EXPECT_TRUE(popup->closed());
  EXPECT_EQ(popup->numChildren(), 0);

  // Another rival next: his own name, slots and HP, nothing of the first.
  const auto asked = popups.seen.size();
  // Sent through the proxy without the ranking screen; the name and level given here are the ones
  // the second popup shows.
  RankPKProxy::getInstance().sendRivalLayout(Payload().with("rivalId", 90001).with("uName", "铁臂猿").with("level", 22));
  ASSERT_TRUE(runUntil([&] { return popups.seen.size() == asked + 1; }));
  auto second = std::make_shared<RivalTeamListPopuoView>("RivalTeamListPopuoView", std::weak_ptr<BaseMediator>());
  root->addChild(second);
  ASSERT_TRUE(runUntil([&] { return second->panel() != nullptr; }));
  EXPECT_EQ(textOf(second->panel()->sonDisplayAs<TText>("name_txt")), "铁臂猿");
  // The number of slots follows from level 22 and is asked of the configuration, so the check
  // stays right if the table changes.
  EXPECT_EQ(static_cast<int>(second->entries().size()), GameConfig::getInstance().getCardSlot(22));
  for (std::size_t i = 0; i < second->entries().size(); ++i)
    EXPECT_EQ(second->entries()[i].status, i < 3 ? TeamSlotEntry::Occupied : TeamSlotEntry::Empty) << i;
  int hp = 0;
  for (const auto& [pos, card] : RankPKProxy::getInstance().rivalTeamList) hp += card->hp;
  // This rival's total is the sum of his heroes alone, so armour kept from the first rival would
  // show up as extra HP.
  EXPECT_EQ(textOf(second->panel()->sonDisplayAs<TText>("hp_txt")), "HP:" + std::to_string(hp)) << "no equipment";
  // TearDown closes only the arena view, so this popup has to be closed here.
  second->delPanel();
}

// Calls the popup's entry builder directly for three list lengths, so the bonus can be checked
// without drawing anything.
TEST_F(RankArenaScreens, EquipmentListsOfAnyOtherLengthAddNothingToTheRivalsHp) {
  const json armour = {{"702", {{"equipId", 221311}, {"cardLevel", 5}}}};
  const json heroes = {{"301", {{"cardId", 100101}, {"cardLevel", 15}}}};
  for (std::size_t lines : {19u, 21u, 20u}) {
    SCOPED_TRACE(lines);
    json list = json::array();
    // The first line holds 0 and 702: an empty place followed by the armour piece. The remaining
    // lines are empty.
    for (std::size_t i = 0; i < lines; ++i) list.push_back(i == 0 ? json{0, 702} : json::array());
    server.setNextAnswer("rivalLayout", {{"result", 0},
                                         {"data", json::object()},
                                         {"rivalData",
                                          {{"guardCard", heroes},
                                           {"equipCard", armour},
                                           {"cardList", "301"},
                                           {"equipList", list}}}});
    const auto before = popups.seen.size();
    RankPKProxy::getInstance().sendRivalLayout(Payload().with("rivalId", 90003).with("uName", "老渔翁").with("level", 15));
    ASSERT_TRUE(runUntil([&] { return popups.seen.size() == before + 1; }));
    int bonus = 0;
    // bonus is an output: the builder puts the HP added by the equipment into it and returns the
    // slots.
    const auto entries = RivalTeamListPopuoView::buildEntries(bonus);
    ASSERT_EQ(entries.size(), 8u);
    // The piece is rebuilt for each length, even when the list is not used. The reference points
    // into the proxy's array and is good until the next reply replaces it.
    const auto& piece = RankPKProxy::getInstance().rivalEquipArray->front();
    EXPECT_EQ(bonus, lines == 20 ? piece->hp : 0);
    // Makes sure the piece has HP to give; otherwise a bonus of 0 would also pass for a list that
    // was used.
    EXPECT_GT(piece->hp, 0);
    // With 19 or 21 lines the slot still has an equipment map, but an empty one.
    EXPECT_EQ(entries[0].equip->size(), lines == 20 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace dorvane
