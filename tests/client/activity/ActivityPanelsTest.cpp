// The activity hall's icon bar, its six panels and the login-day packs popup on a headless stage
// with the shipped layout and the built atlases, against the test server: what the player sees
// and what the server received.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "application/vo/object/PromptObject.h"
#include "application/view/ui/components/activity/CDKActivityPopuoView.h"
#include "application/view/ui/components/activity/DrinkingActivityPopuoView.h"
#include "application/view/ui/components/activity/GameActivityListItemClass.h"
#include "application/view/ui/components/activity/GameActivityListPopuoView.h"
#include "application/view/ui/components/activity/LevelActivityListItemClass.h"
#include "application/view/ui/components/activity/LevelActivityListPopuoView.h"
#include "application/view/ui/components/activity/NowActivityPopuoView.h"
#include "application/view/ui/components/activity/RechangeActivityPopuoView.h"
#include "application/view/ui/components/activity/WealthActivityPopuoView.h"
#include "application/view/ui/components/dailyLog/DailyLogListItemClass.h"
#include "application/view/ui/components/dailyLog/DailyLogListPopuoView.h"
#include "tests/client/activity/ActivityTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ActivityTest;

// Each test opens a view on the stage, taps its controls or calls its handlers, lets the test
// server answer, and then checks both what the view shows and what the request log holds.
// Questions to the player are answered by calling okFun on the last recorded prompt. The views
// draw from client singletons such as GameConfig, OpenServiceProxy and DailyLogProxy, while the
// server keeps its own state, so a test that changes the starting situation may have to set both
// sides. Rows and prompts are read again after each change, because earlier pointers can describe
// an outdated view.
class ActivityPanels : public ActivityTest {
 protected:
  // Builds a new bar on each call and runs 40 frames before handing it over, so that callers find
  // the list already laid out. The caller closes and removes it if another bar is to follow.
  std::shared_ptr<GameActivityListPopuoView> bar(int index) {
    auto view = std::make_shared<GameActivityListPopuoView>("activity", std::weak_ptr<BaseMediator>{},
                                                            Payload().with("index", index));
    root->addChild(view);
    driver.runFrames(40);
    return view;
  }
  // Null until a prompt has been recorded. Afterwards it keeps returning the newest one, even if
  // the latest action raised none, so an unchanged text alone does not prove a new prompt.
  std::shared_ptr<PromptObject> lastPrompt() const {
    return prompts.entries.empty() ? nullptr : prompts.entries.back().record;
  }
  // Counts from the start of the test and is not reset by a check, which is why the expected
  // numbers below grow from step to step.
  std::size_t sent(const char* name) const { return server.requestCount(name); }
};

TEST_F(ActivityPanels, TheBarOpensOnThePageOfTheActivityShownFirstAndPagesWithItsArrows) {
  struct Case {
    int index;
    std::vector<int> shown;
    bool left, right;
  };
  // A page holds four icons: index 4 is the first on the second page, while index 2 still falls on
  // the first. An arrow is lit only where there is a page to turn to.
  const Case cases[] = {
      {0, {1003, 1006, 1001, 1005}, false, true},
      {4, {1002, 1004}, true, false},
      {2, {1003, 1006, 1001, 1005}, false, true},
  };
  for (const auto& c : cases) {
    auto view = bar(c.index);
    EXPECT_TRUE(view->missingControls().empty());
    EXPECT_EQ(view->shownIds(), c.shown) << c.index;
    EXPECT_EQ(view->leftLit(), c.left) << c.index;
    EXPECT_EQ(view->rightLit(), c.right) << c.index;
    view->delPanel();
    view->removeFromParent(true);
  }
  auto view = bar(0);
  ASSERT_TRUE(driver.tap(view->leftButton()));
  EXPECT_EQ(view->page(), 0) << "page 0 keeps page 0";
  ASSERT_TRUE(driver.tap(view->rightButton()));
  EXPECT_EQ(view->page(), 1);
  // Turning the page changes page() at once, but the list scrolls over several frames, so its
  // position is compared only after these. Page 1 starts four rows in.
  driver.runFrames(60);
  EXPECT_FLOAT_EQ(view->list()->listPanel->horizontalScrollPosition(), 4 * GameActivityListPopuoView::kRowGap);
  ASSERT_TRUE(driver.tap(view->rightButton()));
  EXPECT_EQ(view->page(), 1) << "the last page keeps the last page";
  EXPECT_TRUE(view->leftLit());
  EXPECT_FALSE(view->rightLit());
}

TEST_F(ActivityPanels, TheIconsShowTheirHintsAndASelectionOpensItsPanelOnce) {
  auto view = bar(0);
  auto icons = rows<GameActivityListItemClass>(view->list());
  ASSERT_GE(icons.size(), 4u);
  std::set<int> dotted;
  for (const auto& icon : icons)
    if (icon->dot()) dotted.insert(icon->activityImg());
  EXPECT_EQ(dotted, (std::set<int>{1006, 1005, 1002})) << "the free prayer, the level-10 pack, VIP 3's drinks";
  ASSERT_EQ(icons[1]->activityImg(), 1006);
  // Kept before the frames run, since the pulse can only be seen as a difference between two
  // moments.
  const float scale = icons[1]->dot()->scaleX();
  driver.runFrames(10);
  EXPECT_GT(icons[1]->dot()->scaleX(), scale) << "the dot pulses";

  std::vector<int> opened;
  auto c = GameSignals::activityViewSignal.add([&](const Payload& p) { opened.push_back(p.value("name").get<int>()); });
  // Two taps on the same icon must give a single signal, because the first one already selects it.
  ASSERT_TRUE(driver.tap(icons[1]->icon()));
  ASSERT_TRUE(driver.tap(icons[1]->icon()));
  EXPECT_EQ(opened, std::vector<int>{1006}) << "a selected icon opens nothing more";

  // The prayer's reply redraws the icons: the dot goes at once.
  OpenServiceProxy::getInstance().sendWealth(nullptr);
  ASSERT_TRUE(runUntilIdle());
  driver.runFrames(1);
  EXPECT_FALSE(icons[1]->dot());
}

TEST_F(ActivityPanels, TheFirstRechargePanelFollowsTheStateAndAClaimGreysItForGood) {
  auto& map = GameConfig::getInstance().initActivity;
  // The entry "3" decides the buttons: 0 offers the recharge, 60 an active claim, -1 a grey claim
  // after collecting. A missing entry also gives a grey claim.
  map["3"] = 0;
  auto gift = panel<RechangeActivityPopuoView>(1001);
  EXPECT_TRUE(gift->missingControls().empty());
  EXPECT_TRUE(gift->rechargeShown());
  EXPECT_FALSE(gift->claimShown());
  ASSERT_EQ(gift->awards().size(), 5u);
  EXPECT_EQ(gift->awards()[3]->label()->text(), "首冲X2");
  EXPECT_EQ(gift->awards()[4]->label()->text(), "20000");
  EXPECT_EQ(gift->awards()[0]->label()->text(), "紫霞仙子");
  EXPECT_LT(gift->awards()[0]->x(), gift->awards()[1]->x());

  // The recharge result sets the state before it signals the open panel.
  map["3"] = 60;
  // The panel does not watch the map; it redraws on this signal, and so the state has to be
  // written first.
  GameSignals::rechangeViewSignal.dispatch();
  EXPECT_FALSE(gift->rechargeShown());
  EXPECT_TRUE(gift->claimActive());

  gift->claim();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(server.requestsFor("finishActive").back().body["activeId"], 3);
  EXPECT_EQ(server.requestsFor("finishActive").back().body["num"], -1);
  // The reply's handling marks the pack as taken in the client's map, and that is what turns the
  // button grey.
  EXPECT_EQ(map["3"], -1);
  EXPECT_TRUE(gift->claimShown());
  EXPECT_FALSE(gift->claimActive());
  // Gives the award texts time to appear. Five awards are shown but only four float, as the
  // multiplier is no item to receive.
  driver.runFrames(120);
  EXPECT_EQ(testing::floatingTexts().size(), 4u) << "the multiplier entry floats nothing";

  gift->delPanel();
  map.erase("3");
  auto unknown = panel<RechangeActivityPopuoView>(1001);
  EXPECT_TRUE(unknown->claimShown());
  EXPECT_FALSE(unknown->claimActive()) << "no state known: grey";
  // A panel opened without a state keeps its claim disabled even when a claimable state arrives
  // later; only a newly opened panel could offer it.
  map["3"] = 60;
  GameSignals::rechangeViewSignal.dispatch();
  EXPECT_FALSE(unknown->claimActive()) << "an inert claim button stays inert";
  // The first half of the test has already sent a claim, so the check compares with this count
  // instead of zero.
  const std::size_t claims = sent("finishActive");
  unknown->claim();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(sent("finishActive"), claims);
}

TEST_F(ActivityPanels, TheDrinkingPanelCountsTheDrinksLeftAndWarnsBeforeStaminaIsWasted) {
  // The allowance depends on the VIP rank and is read when the panel opens, hence a new panel for
  // each rank.
  const std::pair<int, int> limits[] = {{0, 2}, {5, 4}};
  for (const auto& [vip, left] : limits) {
    user()->setRank(vip);
    auto view = panel<DrinkingActivityPopuoView>(1002);
    EXPECT_TRUE(view->missingControls().empty());
    EXPECT_EQ(view->shownCount(), left) << "VIP " << vip;
    EXPECT_FALSE(view->buttonGrey());
    view->delPanel();
  }
  // VIP 0 on both sides: two drinks a day.
  user()->setRank(0);
  server.withState([](testserver::GameState& s) { s.playerData(*s.findRole(1003, 8001))["user"]["rank"] = 0; });
  auto view = panel<DrinkingActivityPopuoView>(1002);
  struct Case {
    int currVit;
    const char* prompt;
  };
  // A drink gives 20 stamina against the limit of 30 set below: from 15 it would reach 35, 5 too
  // many, so the player is asked. At or above the limit the drink is refused outright.
  const Case cases[] = {
      {15, "此次饮酒溢出5点体力，是否饮酒？"},
      {30, DrinkingActivityPopuoView::kFull},
      {40, DrinkingActivityPopuoView::kFull},
  };
  for (const auto& c : cases) {
    user()->vit = 30;
    user()->currVit = c.currVit;
    view->tapDrink();
    ASSERT_TRUE(lastPrompt()) << c.currVit;
    EXPECT_EQ(lastPrompt()->content, c.prompt) << c.currVit;
    EXPECT_EQ(sent("finishActive"), 0u) << c.currVit << ": nothing sent before an answer";
  }
  // The last case left the "full" prompt on top, so the question is raised afresh before it is
  // answered. Agreeing sends the request and uses one of the two drinks.
  user()->currVit = 15;
  view->tapDrink();
  EXPECT_EQ(lastPrompt()->type, "okno");
  lastPrompt()->okFun();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(sent("finishActive"), 1u);
  EXPECT_EQ(view->shownCount(), 1);
  EXPECT_EQ(lastPrompt()->content, DrinkingActivityPopuoView::kDrunk);

  // 10 + 20 is exactly 30, so nothing is lost and the drink goes out without a question.
  user()->currVit = 10;
  view->tapDrink();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(sent("finishActive"), 2u) << "no overflow: drunk without a question";
  EXPECT_EQ(view->shownCount(), 0);
  EXPECT_TRUE(view->buttonGrey());
  EXPECT_FALSE(OpenServiceProxy::getInstance().getOpenId(1002)->isTrue);
  // With no drinks left the tap still answers with a prompt, but the request count stays at 2.
  view->tapDrink();
  EXPECT_EQ(lastPrompt()->content, DrinkingActivityPopuoView::kDone);
  EXPECT_EQ(sent("finishActive"), 2u);
}

TEST_F(ActivityPanels, TheTrainingGlowsOnTheNextPointAndTrainsOnceALogin) {
  auto view = panel<NowActivityPopuoView>(1003);
  EXPECT_TRUE(view->missingControls().empty());
  EXPECT_EQ(view->title(), "练武说明");
  auto track = view->track();
  ASSERT_EQ(track->points().size(), 5u);
  EXPECT_EQ(track->pointPicture(1), "hong_Image");
  EXPECT_EQ(track->pointPicture(2), "lan_Image");
  // dayIndex counts from 1 while points() and pointPicture count from 0, so day 3 is the point at
  // index 2.
  EXPECT_EQ(track->dayIndex, 3);
  ASSERT_TRUE(track->glowShown());
  const auto& point = track->points()[2];
  // Compares the centres, not the left edges, because the glow and the point may differ in width.
  EXPECT_FLOAT_EQ(track->glow()->x() + track->glow()->width() / 2, point->x() + point->width() / 2);

  ASSERT_TRUE(driver.tap(track->glow()));
  ASSERT_TRUE(runUntilIdle());
  ASSERT_EQ(sent("getHandActive"), 1u);
  EXPECT_EQ(server.requestsFor("getHandActive").back().body["num"], 3);
  EXPECT_TRUE(OpenServiceProxy::getInstance().isNows);
  EXPECT_EQ(track->pointPicture(2), "hong_Image") << "redrawn from the reply's flags";
  // Five points are joined by four connectors. The count is checked after a redraw because
  // connectors added without removing the old ones would pile up.
  EXPECT_EQ(track->connectorCount(), 4);

  // A second attempt in the same login is stopped on the client: a prompt appears and no further
  // request is sent.
  track->tapGlow();
  EXPECT_EQ(lastPrompt()->content, NowActivityPopuoView::kDone);
  EXPECT_EQ(sent("getHandActive"), 1u);

  OpenServiceProxy::getInstance().setNowArr("0;1,1,1,1,1");
  track->changeNiu(OpenServiceProxy::getInstance().nowArr());
  EXPECT_FALSE(track->glowShown()) << "every point open";
  EXPECT_EQ(track->connectorCount(), 4);
}

TEST_F(ActivityPanels, TheGiftCodeTakesTenLettersOrDigitsAndIsEmptiedOnSuccess) {
  auto view = panel<CDKActivityPopuoView>(1004);
  EXPECT_TRUE(view->missingControls().empty());
  view->send();
  EXPECT_EQ(lastPrompt()->content, CDKActivityPopuoView::kEmpty);
  EXPECT_EQ(sent("useActiveCode"), 0u);

  auto input = view->input();
  // The space, hyphen and semicolon are dropped first and the rest is cut to ten: "ABc12345678901"
  // becomes "ABc1234567".
  input->insertText("AB c-1;2345678901");
  EXPECT_EQ(input->text(), "ABc1234567") << "ten characters of 0-9a-zA-Z";
  view->send();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(promptTexts().back(), "兑换码无效");
  EXPECT_EQ(input->text(), "ABc1234567") << "a refused code stays";

  input->setText("");
  // The limit acts on inserted text: these eleven characters lose their last one. The whole code
  // is then placed with setText instead.
  input->insertText("DORVANE2026");
  EXPECT_EQ(input->text(), "DORVANE202");
  input->setText("DORVANE2026");
  view->send();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(lastPrompt()->content, CDKActivityPopuoView::kSent);
  view->send();
  EXPECT_EQ(lastPrompt()->content, CDKActivityPopuoView::kEmpty);
}

TEST_F(ActivityPanels, TheGodOfWealthPraysFreeFirstThenAsksThePrice) {
  auto view = panel<WealthActivityPopuoView>(1006);
  EXPECT_TRUE(view->missingControls().empty());
  EXPECT_EQ(view->priceText(), WealthActivityPopuoView::kFree);
  // Remembered while the prayer is free, because the ingot moves aside once a price has to fit
  // next to it.
  const float freeX = view->ingot()->x();
  user()->money1 = 0;
  view->tapPray();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(sent("moneyChange"), 1u) << "free, without a question, even with no ingots";
  EXPECT_EQ(view->priceText(), "5");
  EXPECT_FLOAT_EQ(view->ingot()->x(), freeX + WealthActivityPopuoView::kPaidShift);
  EXPECT_FLOAT_EQ(view->priceField()->x(), view->ingot()->x() + view->ingot()->width() + 10);

  // One ingot short of the price of 5: the client refuses by itself and the request count stays at
  // 1.
  user()->money1 = 4;
  view->tapPray();
  EXPECT_EQ(lastPrompt()->content, WealthActivityPopuoView::kShort);
  EXPECT_EQ(sent("moneyChange"), 1u);

  // A reply with the count 3 and 1500 more silver.
  user()->money1 = 100;
  const long long silver = user()->money2;
  // Queued before the tap, as it answers the next request. The reply carries the new silver total,
  // not the gain, and the floating text must show the difference of 1500.
  server.setNextAnswer("moneyChange",
                       json{{"result", 0}, {"data", {{"current", 3}, {"user", {{"money2", silver + 1500}}}}}});
  // Removes texts left by the free prayer, so that the list compared below holds this prayer's
  // gain alone.
  FontAward::getInstance().clear();
  view->tapPray();
  ASSERT_TRUE(lastPrompt());
  EXPECT_EQ(lastPrompt()->content, "是否花费<font color='#F371FF'>5</font>元宝进行拜财神？");
  EXPECT_EQ(lastPrompt()->type, "okno");
  lastPrompt()->okFun();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(view->priceText(), "15");
  driver.runFrames(10);
  EXPECT_EQ(testing::floatingTexts(), std::vector<std::string>{"银两+1500"});
  EXPECT_FALSE(OpenServiceProxy::getInstance().getOpenId(1006)->isTrue);
}

TEST_F(ActivityPanels, LevelPacksListTheClaimableFirstAndTheLastClaimEmptiesTheList) {
  auto view = panel<LevelActivityListPopuoView>(1005);
  EXPECT_TRUE(view->missingControls().empty());
  auto shown = rows<LevelActivityListItemClass>(view->list());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0]->shownTitle(), "第10级礼包") << "states 5:1, 10:0: level 5 is gone";
  EXPECT_FALSE(shown[0]->claimGrey());
  EXPECT_EQ(shown[0]->awards().size(), 2u);
  EXPECT_EQ(shown[1]->shownTitle(), "第15级礼包");

  shown[0]->claim();
  ASSERT_TRUE(runUntilIdle());
  driver.runFrames(2);
  // The claim rebuilds the list, so the rows are fetched again; the old vector still holds the
  // pack just claimed.
  shown = rows<LevelActivityListItemClass>(view->list());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0]->shownTitle(), "第15级礼包") << "the claimed pack left the list";
  driver.runFrames(60);
  EXPECT_EQ(testing::floatingTexts().size(), 2u);

  // Every other pack taken: the last claim leaves nothing on the list.
  json states = json::object();
  // Marks levels 5 to 50 in steps of 5 as taken (1), except 15, which stays claimable (0).
  for (int level = 5; level <= 50; level += 5) states[std::to_string(level)] = level == 15 ? 0 : 1;
  setServerActivity({{"4", states.dump()}});
  // The client's copy gets the same states as the server's. If only one were set, the list drawn
  // and the claim's answer would disagree.
  OpenServiceProxy::getInstance().setLevelArr(states.dump());
  view->refresh();
  driver.runFrames(2);
  shown = rows<LevelActivityListItemClass>(view->list());
  ASSERT_EQ(shown.size(), 1u);
  shown[0]->claim();
  ASSERT_TRUE(runUntilIdle());
  driver.runFrames(2);
  EXPECT_EQ(view->list()->listPanel->numItems(), 0);
  EXPECT_TRUE(rows<LevelActivityListItemClass>(view->list()).empty()) << "an emptied list shows empty";
}

TEST_F(ActivityPanels, TheLoginPacksPopupListsDayTwoFirstAndAGreyButtonSendsNothing) {
  auto popup = std::make_shared<DailyLogListPopuoView>("popup", std::weak_ptr<BaseMediator>{});
  root->addChild(popup);
  // The popup's list does not exist right after construction, so the test waits for it before
  // touching any rows.
  ASSERT_TRUE(runUntil([&] { return popup->list() != nullptr; }));
  driver.runFrames(30);
  EXPECT_TRUE(popup->missingControls().empty());
  auto shown = rows<DailyLogListItemClass>(popup->list());
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0]->shownTitle(), "登陆第2天");
  EXPECT_FALSE(shown[0]->claimGrey());
  EXPECT_EQ(shown[0]->awards().size(), 4u);
  EXPECT_TRUE(shown[1]->claimGrey());

  // Calls the handler directly, so the refusal has to come from claim() itself and not from a
  // button that ignores taps.
  shown[1]->claim();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(sent("finishActive"), 0u) << "a grey button sends nothing";

  shown[0]->claim();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(server.requestsFor("finishActive").back().body["num"], 2);
  driver.runFrames(2);
  shown = rows<DailyLogListItemClass>(popup->list());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0]->shownTitle(), "登陆第3天");
  driver.runFrames(90);
  EXPECT_EQ(testing::floatingTexts().size(), 4u) << "day 2's four awards";

  // Every other day taken: claiming the last one empties the list.
  setServerActivity({{"1", "1,1,1,1,1,1,0"}});
  // Seven flags, one for each day, with only the last still unclaimed. The server was given the
  // same string just before, so the claim is accepted there too.
  DailyLogProxy::getInstance().setDailyLogList("1,1,1,1,1,1,0");
  popup->refresh();
  driver.runFrames(2);
  shown = rows<DailyLogListItemClass>(popup->list());
  ASSERT_EQ(shown.size(), 1u);
  shown[0]->claim();
  ASSERT_TRUE(runUntilIdle());
  driver.runFrames(2);
  EXPECT_EQ(popup->list()->listPanel->numItems(), 0) << "an emptied list shows empty";
  popup->delPanel();
}

TEST_F(ActivityPanels, TheSharedRefreshNeverReachesAClosedOrDestroyedList) {
  auto levels = panel<LevelActivityListPopuoView>(1005);
  // Copies the refresh function while the panel is open, so it can still be called after closing,
  // as a late reply might do.
  auto refresh = DailyLogProxy::getInstance().returnFun;
  ASSERT_TRUE(refresh);
  levels->delPanel();
  refresh();
  levels->removeFromParent(true);
  // Drops the test's own pointer after the stage has let go of the panel; the next call must cope
  // with the panel being gone, not merely closed.
  levels.reset();
  refresh();
  // Calls the slot itself as well, not just the earlier copy: it has to remain callable once the
  // panel has gone.
  DailyLogProxy::getInstance().returnFun();
  SUCCEED() << "the slot found no panel to refresh";
}

}  // namespace
}  // namespace dorvane
