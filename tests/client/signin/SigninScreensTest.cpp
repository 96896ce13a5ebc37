// The sign-in list, the gift box, the growth fund screen and the points shop against the local
// test server in-process, and the requests behind them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "application/controller/UpdateController.h"
#include "application/controller/result/signin/UserGetGiftListController.h"
#include "application/event/GameSignals.h"
#include "application/model/AchieveProxy.h"
#include "application/view/ui/components/fund/FundListItemClass.h"
#include "application/view/ui/components/fund/FundListPopuoView.h"
#include "application/view/ui/components/gift/GiftsListItemClass.h"
#include "application/view/ui/components/gift/GiftsListPopuoView.h"
#include "application/view/ui/components/integral/IntegralListItemClass.h"
#include "application/view/ui/components/integral/IntegralListPopuoView.h"
#include "application/view/ui/components/signin/SigninListItemClass.h"
#include "application/view/ui/components/signin/SigninListPopuoView.h"
#include "engine/data/Md5.h"
#include "tests/client/signin/SigninTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::floatingTexts;

// Fixes the device zone for the dates the gift box shows.
class Zone {
 public:
  // Copies the old value before setenv, since the text getenv points to may change with the
  // environment. tzset makes the C library take up the new zone at once.
  explicit Zone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~Zone() {
    // An unset TZ and an empty one are different states, so had_ decides between restoring the
    // text and removing the variable.
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool had_ = false;
};

// Builds the twenty comma-separated day codes of the sign-in state, filling up with 0: codes({1})
// gives 1 followed by nineteen zeros. At least one code is needed, because the filler brings its
// comma with it.
std::string codes(std::initializer_list<int> first) {
  std::string out;
  int n = 0;
  for (int c : first) out += (n++ ? "," : "") + std::to_string(c);
  for (; n < 20; ++n) out += ",0";
  return out;
}

class SigninScreens : public testing::SigninFixture {
 protected:
  // Sets the codes on both sides, so that the list on screen and the server agree on which days
  // can be claimed. A test that wants them to disagree changes the server's copy alone afterwards.
  void setServerCodes(const std::string& text) {
    server.withState([&](testserver::GameState& s) {
      s.playerData(*s.findRole(testing::kSigninAcc, testing::kSigninServer))["awardLogin"] = text;
    });
    SigninProxy::getInstance().setSigninState(text);
  }
  // Returns only the rows the list currently renders, so the result can be shorter than the data
  // behind it; shownDays or shownIds give the full contents. Renderers of another type are
  // skipped.
  template <typename Row, typename View>
  std::vector<std::shared_ptr<Row>> rows(const View& v) {
    std::vector<std::shared_ptr<Row>> out;
    for (const auto& r : v.list()->listPanel->visibleRenderers())
      if (auto row = std::dynamic_pointer_cast<Row>(r)) out.push_back(row);
    return out;
  }
  void setGifts(const json& gifts) {
    auto fixture = server.fixture("signin");
    fixture["gifts"][std::to_string(testing::kSigninId)] = gifts;
    server.setFixture("signin", fixture);
  }
  // Nothing here builds the box until a popup_gift_view signal follows the fetch; the handler then
  // stands in for the view layer. If the signal does not come within the frame limit the result is
  // null, so callers assert it first.
  std::shared_ptr<GiftsListPopuoView> openGiftBox() {
    std::shared_ptr<GiftsListPopuoView> box;
    auto c = GameSignals::popupViewSignal.add([&](const Payload& p) {
      if (p.name() == "popup_gift_view") box = open(std::make_shared<GiftsListPopuoView>(p.name(), std::weak_ptr<BaseMediator>{}));
    });
    GiftProxy::getInstance().sendGetGift();
    runUntil([&] { return box != nullptr; });
    driver.runFrames(20);
    return box;
  }
  static json gifts(std::initializer_list<int> ids) {
    json out = json::array();
    for (int id : ids)
      out.push_back({{"giftId", id}, {"title", "礼包" + std::to_string(id)}, {"giftIcon", 0}, {"allot", "0,990001,100"}, {"time", 0}});
    return out;
  }
};

TEST_F(SigninScreens, ANewPlayerSeesTwentyDaysAndClaimsDayOneWithItsRewardsFloating) {
  // In these codes 1 is a claimable day and 0 one not reached; the next test adds 2 for a claimed
  // day.
  setServerCodes(codes({1}));
  auto v = open(std::make_shared<SigninListPopuoView>("popup_signin_view", std::weak_ptr<BaseMediator>{}));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
  ASSERT_EQ(v->shownDays().size(), 20u);
  auto shown = rows<SigninListItemClass>(*v);
  ASSERT_FALSE(shown.empty());
  for (const auto& r : shown) EXPECT_EQ(r->greyed(), r->day()->loginDay != 1) << r->day()->loginDay;
  EXPECT_EQ(shown[0]->awards().size(), 2u);
  auto title = std::dynamic_pointer_cast<TText>(shown[0]->itemPanel->sonDisplay("title_txt"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "签到第1天");

  // Tries the row's own claim and then a real tap, so neither route may get past the greyed state.
  shown[1]->claim();
  ASSERT_TRUE(driver.tap(shown[1]->getButton()));
  driver.runFrames(5);
  EXPECT_EQ(server.requestCount("getCheckLogin"), 0u) << "a day not reached sends nothing";
  EXPECT_TRUE(prompts.entries.empty()) << "a greyed day stays silent";
  EXPECT_TRUE(floatingTexts().empty()) << "a greyed day stays silent";

  ASSERT_TRUE(driver.tap(shown[0]->getButton()));
  ASSERT_TRUE(runUntil([&] { return v->shownDays().size() == 19u; }));
  const auto sent = server.requestsFor("getCheckLogin");
  ASSERT_EQ(sent.size(), 1u);
  const json& body = sent[0].body;
  EXPECT_EQ(body["dayNum"], 1);
  // The key is the MD5 of player id, tid, day number and client key, joined as text in that order;
  // another order gives another hash.
  EXPECT_EQ(body["key"], engine::md5Hex(std::to_string(testing::kSigninId) + GameConfig::getInstance().tid + "1" +
                                        GameConfig::getInstance().CLIENT_KEY));
  EXPECT_EQ(v->shownDays().front(), 2) << "the claimed day left the list at once";
  EXPECT_EQ(SigninProxy::getInstance().signinLeng, 0);
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money2, 251000) << "the reply's update credits";
  driver.runFrames(1);
  EXPECT_EQ(floatingTexts(), std::vector<std::string>{"银币X1000"});
  seconds(0.3);
  EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"银币X1000", "元宝X50"}));

  v->close();
  seconds(0.5);
  // A callback left behind would let a later reply refresh a list that is closed.
  EXPECT_FALSE(SigninProxy::getInstance().returnFun) << "the closed list's refresh is gone";
}

TEST_F(SigninScreens, ClaimedDaysLeaveTheListAndARefusedClaimKeepsTheRow) {
  // Four codes are enough: the remaining days count as not reached. Two of the twenty are claimed,
  // so 18 are shown, starting at day 3.
  setServerCodes("2,2,1,0");
  auto v = open(std::make_shared<SigninListPopuoView>("popup_signin_view", std::weak_ptr<BaseMediator>{}));
  ASSERT_EQ(v->shownDays().size(), 18u);
  EXPECT_EQ(v->shownDays().front(), 3);
  EXPECT_EQ(SigninProxy::getInstance().signinLeng, 1);
  auto first = rows<SigninListItemClass>(*v).front();
  EXPECT_FALSE(first->greyed());
  // The server no longer counts day 3 claimable: the error route, the row stays.
  server.withState([&](testserver::GameState& s) {
    s.playerData(*s.findRole(testing::kSigninAcc, testing::kSigninServer))["awardLogin"] = "2,2,2";
  });
  // The client still holds code 1 for day 3, so the request is really sent and the refusal comes
  // from the server.
  first->claim();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(v->shownDays().front(), 3);
  EXPECT_EQ(SigninProxy::getInstance().signinLeng, 1);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"请求失败（700101）"});
}

TEST_F(SigninScreens, TheAchievementRequestKeepsTheServersList) {
  AchieveProxy::getInstance().sendGetAchieve();
  ASSERT_TRUE(runUntil([] { return AchieveProxy::getInstance().openList.has_value(); }));
  EXPECT_EQ(AchieveProxy::getInstance().openList->size(), 2u);
  // The reply succeeds but carries text where an array belongs; the list of two from the first
  // reply must be dropped, not kept.
  server.setNextAnswer("getAchievements", {{"result", 0}, {"data", {{"achievements", "none"}}}});
  AchieveProxy::getInstance().sendGetAchieve();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_FALSE(AchieveProxy::getInstance().openList) << "no array, no list";
}

TEST_F(SigninScreens, ClaimAllOnAnEmptyBoxPromptsAndSendsNothing) {
  setGifts(json::array());
  auto box = openGiftBox();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->missingControls().empty()) << box->missingControls().front();
  EXPECT_TRUE(box->shownIds().empty());
  ASSERT_TRUE(driver.tap(driver.find("GiftsListPopuoView/gift_panel/getAll_btn")));
  driver.runFrames(5);
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"没有能领取的礼包"});
  EXPECT_EQ(server.requestCount("getAllGift"), 0u);
}

TEST_F(SigninScreens, ClaimAllKeepsTheIdsTheReplyNamesInTheirOrder) {
  setGifts(gifts({11, 12, 13, 14, 15}));
  auto box = openGiftBox();
  ASSERT_TRUE(box);
  ASSERT_EQ(box->shownIds(), (std::vector<int>{11, 12, 13, 14, 15}));
  struct Case {
    const char* label;
    json data;
    std::vector<int> left;
    std::vector<std::string> prompts;
  };
  // The cases run in order on one box, so each starts from what the last one left: 14 and 12 named
  // out of five leave 12, 14 in the box's own order; a reply without gifts changes nothing; then
  // 14 alone stays; then none.
  const Case cases[] = {
      {"two of five stay", {{"gifts", {14, 12}}}, {12, 14}, {}},
      {"no ids keep the box", {{"other", 1}}, {12, 14}, {}},
      {"an in-data error", {{"gifts", {14}}, {"result", 700006}}, {14}, {"背包已满，奖励放于礼包奖励中"}},
      {"emptied without a prompt", {{"gifts", json::array()}, {"result", 0}}, {}, {}},
  };
  for (const auto& c : cases) {
    prompts.entries.clear();
    // The outer result stays 0, so the reply takes the success route, and an error code in the
    // data has to be handled there along with the ids.
    server.setNextAnswer("getAllGift", {{"result", 0}, {"data", c.data}});
    box->claimAll();
    ASSERT_TRUE(runUntilIdle()) << c.label;
    driver.runFrames(2);
    EXPECT_EQ(box->shownIds(), c.left) << c.label;
    EXPECT_EQ(prompts.texts(), c.prompts) << c.label;
    EXPECT_EQ(rows<GiftsListItemClass>(*box).size(), c.left.size()) << c.label;
  }
}

TEST_F(SigninScreens, AGiftClaimFloatsItsRewardsAndTheDateIsTheDevicesDay) {
  // Set before the box opens because the row's date is local time: in a zone west of Greenwich,
  // time 0 would show 31 December 1969.
  Zone utc("UTC");
  setGifts(json::array({{{"giftId", 7}, {"title", "开服礼包"}, {"allot", "0,990001,3000;;0,990002,20"}, {"time", 0}},
                        {{"giftId", 8}, {"title", "第二份"}, {"allot", "0,990002,5"}, {"time", 1798459200}}}));
  auto box = openGiftBox();
  ASSERT_TRUE(box);
  auto first = rows<GiftsListItemClass>(*box).front();
  auto date = std::dynamic_pointer_cast<TText>(first->itemPanel->sonDisplay("date_txt"));
  ASSERT_TRUE(date);
  EXPECT_EQ(date->text(), "1970年1月1日");
  ASSERT_EQ(first->awards().size(), 2u) << "the empty entry shows nothing";
  // The empty middle entry still takes a slot, so the second reward sits in the third place, more
  // than two widths beyond the first.
  EXPECT_GT(first->awards()[1]->x(), first->awards()[0]->x() + first->awards()[0]->width() * 2)
      << "and keeps its place in the spacing";
  ASSERT_TRUE(driver.tap(first->itemPanel->sonDisplay("get_btn")));
  ASSERT_TRUE(runUntil([&] { return box->shownIds() == std::vector<int>{8}; }));
  driver.runFrames(1);
  EXPECT_EQ(floatingTexts(), std::vector<std::string>{"银币X3000"});
  // The empty entry lies between the two rewards, so the second is looked for after 0.6 s, twice
  // the wait in the sign-in test.
  seconds(0.6);
  EXPECT_EQ(floatingTexts(), (std::vector<std::string>{"银币X3000", "元宝X20"}));
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money2, 253000);
}

TEST_F(SigninScreens, AFullBagFloatsItsTextThenOpensTheBoxAfterTheRequestInFlight) {
  setGifts(gifts({21, 22}));
  int opened = 0;
  auto c = GameSignals::popupViewSignal.add([&](const Payload& p) { opened += p.name() == "popup_gift_view"; });
  // A player's claim is in flight when a reply's update says the bag is full.
  server.setNextNoAnswer("getGift");
  GiftProxy::getInstance().sendOneGift(21);
  driver.runFrames(3);
  UpdateController::getInstance().updateUser({{"user", {{"uId", testing::kSigninId}, {"packFull", 1}}}});
  seconds(1.1);  // the full-bag text floats after a second
  EXPECT_EQ(floatingTexts(), std::vector<std::string>{"背包已满，奖励放于礼包奖励中"});
  EXPECT_EQ(server.requestCount("getGifts"), 0u) << "the automatic fetch waits";
  // The held claim is answered first and the waiting fetch follows. Gift 21 is then gone on the
  // server, so the fetched list holds one gift; a fetch that overtook the claim would return two.
  server.releaseHeld();
  ASSERT_TRUE(runUntil([&] { return opened == 1; }));
  EXPECT_TRUE(prompts.entries.empty()) << "no busy prompt";
  EXPECT_EQ(server.requestCount("getGifts"), 1u);
  ASSERT_TRUE(GiftProxy::getInstance().getGiftList());
  EXPECT_EQ(GiftProxy::getInstance().getGiftList()->size(), 1u) << "the fetch came after the claim";
}

TEST_F(SigninScreens, AfterLogoutAndAnotherLoginTheBoxIsEmptyUntilFetched) {
  setGifts(gifts({31}));
  ASSERT_TRUE(openGiftBox());
  AppModelList::getInstance().cdataModel().bowOut();
  root->removeChildren(0, -1, true);
  player(10, 10, 0);
  // Opens the view directly, because openGiftBox would fetch the gifts and hide whether the old
  // player's list survived the logout.
  auto box = open(std::make_shared<GiftsListPopuoView>("popup_gift_view", std::weak_ptr<BaseMediator>{}));
  EXPECT_TRUE(box->shownIds().empty());
  box->claimAll();
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"没有能领取的礼包"});
}

class FundScreen : public SigninScreens {
 protected:
  std::shared_ptr<FundListPopuoView> openFund() {
    return open(std::make_shared<FundListPopuoView>("scenes_fund_view", std::weak_ptr<BaseMediator>{}, Payload()));
  }
  // Feeds the client the update a purchase brings, without touching the server. udate is in
  // milliseconds, so callers multiply their seconds by 1000, and fundstr has one entry for each of
  // the seven rows.
  static void buyNotice(std::int64_t udateMs, const std::string& fundstr = "0,0,0,0,0,0,0") {
    UpdateController::getInstance().updateUser({{"fund", {{"fundstr", fundstr}, {"udate", udateMs}}}});
  }
  // Turns each row's look into a number: -1 for the today mark, the days still to wait for a row
  // with a day count, -2 for neither. The count is worked out from the row id, so row 3 gives 2;
  // the digits drawn are not read.
  static std::vector<int> dayLabels(const std::vector<std::shared_ptr<FundListItemClass>>& rows) {
    std::vector<int> out;
    for (const auto& r : rows) {
      if (r->okImage()->visible()) out.push_back(-1);
      else out.push_back(r->dayPanel()->numChildren() > 0 ? r->id() - 1 : -2);
    }
    return out;
  }
};

TEST_F(FundScreen, NotBoughtEveryRowShowsTheTodayMarkGreyAndThePriceZeroGoesStraightToPayment) {
  std::vector<json> pays;
  // Puts a recorder in place of the payment registered under 0. It captures pays by reference and
  // the registration outlives the test body, so it has to be removed before pays goes out of
  // scope.
  RechangeProxy::registerOrder(0, [&](const Payload& p) {
    pays.push_back(p.plain());
    return nullptr;
  });
  auto v = openFund();
  EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
  auto all = rows<FundListItemClass>(*v);
  ASSERT_EQ(FundProxy::getInstance().getFundListArr().size(), 7u);
  ASSERT_GE(all.size(), 5u);
  for (const auto& r : all) {
    EXPECT_TRUE(r->okImage()->visible()) << r->id();
    EXPECT_FALSE(r->dayImage()->visible()) << r->id();
    EXPECT_TRUE(r->greyed()) << r->id();
  }
  EXPECT_TRUE(v->buyButton()->visible());
  EXPECT_FALSE(v->boughtButton()->visible());
  EXPECT_EQ(FundProxy::getInstance().money, 0);
  // With no ingots at all, the purchase can go through only because a price of 0 is not more than
  // the balance.
  player(0, 0, 0);
  ASSERT_TRUE(driver.tap(v->buyButton()));
  ASSERT_EQ(pays.size(), 1u) << "no ingots needed at price 0";
  EXPECT_EQ(pays[0]["payId"], 871001);
  RechangeProxy::registerOrder(0, nullptr);
}

TEST_F(FundScreen, APriceAboveTheIngotsAsksToRechargeAndPaysNothing) {
  std::vector<json> pays;
  RechangeProxy::registerOrder(0, [&](const Payload& p) {
    pays.push_back(p.plain());
    return nullptr;
  });
  auto v = openFund();
  // The price is raised by hand, since it is 0 as loaded; 99 ingots are then one short.
  FundProxy::getInstance().money = 100;
  player(99, 0, 0);
  v->buy();
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"您的元宝不足，是否立即充值？"});
  EXPECT_TRUE(pays.empty());
  EXPECT_FALSE(FundProxy::getInstance().rechangeFun);
  RechangeProxy::registerOrder(0, nullptr);
  FundProxy::getInstance().rebuildRows();
}

TEST_F(FundScreen, ANoticeWhileOpenSwitchesToBoughtAndAClaimSendsTypeZero) {
  auto v = openFund();
  // The channel of this build cannot pay yet: the payment says so, and the completion waits.
  v->buy();
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{RechangeProxy::kNotAvailable});
  ASSERT_TRUE(FundProxy::getInstance().rechangeFun);
  // The notice below changes only the client, so the server is given the same bought fund for the
  // claim at the end to find.
  server.withState([&](testserver::GameState& s) {
    s.scratch(testing::kSigninId, "fund") = {{"fundstr", "0,0,0,0,0,0,0"}, {"udate", testing::kSigninNow * 1000}};
  });
  buyNotice(testing::kSigninNow * 1000);
  driver.runFrames(2);
  EXPECT_FALSE(v->buyButton()->visible());
  EXPECT_TRUE(v->boughtButton()->visible());
  EXPECT_FALSE(FundProxy::getInstance().rechangeFun) << "the completion clears itself";
  auto all = rows<FundListItemClass>(*v);
  const std::vector<int> labels = {-1, 1, 2, 3, 4, 5, 6};
  ASSERT_LE(all.size(), labels.size());
  EXPECT_EQ(dayLabels(all), std::vector<int>(labels.begin(), labels.begin() + static_cast<long>(all.size())));
  // DORVANE_SHOT_DIR keeps a picture of the bought fund, for a person to look at.
  if (const char* dir = std::getenv("DORVANE_SHOT_DIR"); dir && *dir) driver.screenshot(std::string(dir) + "/fund-bought.png");
  EXPECT_FALSE(all[0]->greyed()) << "today's row is claimable";
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_TRUE(all[i]->greyed()) << i;

  ASSERT_TRUE(driver.tap(all[0]->getButton()));
  ASSERT_TRUE(runUntil([&] { return all[0]->claimedButton()->visible(); }));
  const auto sent = server.requestsFor("getFund");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["type"], 0);
  EXPECT_FALSE(all[0]->getButton()->visible());
}

TEST_F(FundScreen, ANoticeAfterTheScreenClosedStillMarksTheFundBought) {
  auto v = openFund();
  v->buy();
  ASSERT_TRUE(FundProxy::getInstance().rechangeFun);
  v->delPanel();
  // Closing twice is deliberate: the second call has to be harmless once the completion is already
  // cleared.
  v->delPanel();
  EXPECT_FALSE(FundProxy::getInstance().rechangeFun) << "the closed screen's completion is gone";
  EXPECT_FALSE(AppModelList::getInstance().cdataModel().userObject->reBound);
  buyNotice(testing::kSigninNow * 1000);
  EXPECT_TRUE(FundProxy::getInstance().isBuy);
  root->removeChildren(0, -1, true);
  // A new view has seen no notice, so it can show the bought state only by reading what FundProxy
  // kept.
  auto again = openFund();
  EXPECT_TRUE(again->boughtButton()->visible());
  EXPECT_FALSE(again->buyButton()->visible());
}

class PointsShop : public SigninScreens {
 protected:
  std::shared_ptr<IntegralListPopuoView> openShop() {
    return open(std::make_shared<IntegralListPopuoView>("popup_integral_view", std::weak_ptr<BaseMediator>{}));
  }
};

TEST_F(PointsShop, PointsEqualToTheCostExchangeAndTheCellThenTurnsDown) {
  const auto cards = GoodsProxy::getInstance().getIntegralCardType();
  ASSERT_TRUE(cards && !cards->empty());
  const auto cost = cards->front()->effectivePrice();
  // Points are set to exactly the cost on the client and, below, on the server, so the equal
  // balance is tested on both sides and the exchange leaves 0.
  player(5000, 250000, static_cast<int>(cost));
  server.withState([&](testserver::GameState& s) {
    s.playerData(*s.findRole(testing::kSigninAcc, testing::kSigninServer))["user"]["money4"] = cost;
  });
  auto v = openShop();
  EXPECT_TRUE(v->missingControls().empty()) << v->missingControls().front();
  auto cell = rows<IntegralListItemClass>(*v).front();
  EXPECT_TRUE(cell->affordable());
  // The look is carried by the texture in the button's up image: the up texture when affordable,
  // the down texture when not. The button itself still takes taps.
  EXPECT_EQ(cell->exchangeButton()->upImage()->texture(), cell->exchangeButton()->upTexture());
  ASSERT_TRUE(driver.tap(cell->exchangeButton()));
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(server.requestCount("buyGoods"), 1u);
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money4, 0);
  EXPECT_FALSE(cell->affordable());
  EXPECT_EQ(cell->exchangeButton()->upImage()->texture(), cell->exchangeButton()->downTexture())
      << "the down look without reopening";
  auto points = std::dynamic_pointer_cast<TText>(driver.find("IntegralListPopuoView/Integral_panel/jifen_txt"));
  ASSERT_TRUE(points);
  EXPECT_EQ(points->text(), "0");
  // Too few points: a tap sends nothing and says nothing.
  const auto promptsBefore = prompts.entries.size();
  // Lets the texts of the first exchange run out. The later comparison is at most, not equal,
  // because one may still vanish during the five frames.
  driver.runFrames(120);
  const auto floatingBefore = floatingTexts().size();
  ASSERT_TRUE(driver.tap(cell->exchangeButton()));
  driver.runFrames(5);
  EXPECT_EQ(server.requestCount("buyGoods"), 1u);
  EXPECT_EQ(prompts.entries.size(), promptsBefore) << "no message";
  EXPECT_LE(floatingTexts().size(), floatingBefore) << "nothing floats";
}

TEST_F(PointsShop, ATabWithNothingOnSaleShowsNoGoods) {
  // This table has goods of type 6 alone, so the second tab has nothing to show and must clear the
  // first tab's rows.
  GoodsProxy::getInstance().setGoodsList(std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(
      R"(<goodss><version>1</version><goods goodsId="980001" goodsType="6" price="500" discount="100" state="1" card="1,101002,1"/></goodss>)")));
  auto v = openShop();
  ASSERT_EQ(v->shownGoods(), std::vector<int>{980001});
  v->tabBar()->setSelectedIndex(1);
  EXPECT_TRUE(v->shownGoods().empty()) << "not the other tab's goods";
  EXPECT_TRUE(rows<IntegralListItemClass>(*v).empty());
  v->tabBar()->setSelectedIndex(0);
  EXPECT_EQ(rows<IntegralListItemClass>(*v).size(), 1u);
}

TEST_F(PointsShop, TheTabsShowTheirGoodsTypes) {
  auto v = openShop();
  const auto* cards = GoodsProxy::getInstance().getIntegralCardType();
  const auto* equips = GoodsProxy::getInstance().getIntegralEquipType();
  ASSERT_TRUE(cards && equips);
  // The shown order follows the list, so its first goods is enough to tell which type the tab
  // shows.
  EXPECT_EQ(v->shownGoods().front(), cards->front()->goodsId);
  v->tabBar()->setSelectedIndex(1);
  EXPECT_EQ(v->shownGoods().front(), equips->front()->goodsId);
  auto cell = rows<IntegralListItemClass>(*v).front();
  ASSERT_TRUE(cell->award());
  EXPECT_TRUE(cell->award()->equip()) << "an equipment goods shows its piece";
}

}  // namespace
}  // namespace dorvane
