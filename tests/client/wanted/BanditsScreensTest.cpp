// The met bandit and the bandit list against the local test server in-process: the clearing price,
// the countdowns on the server clock, the fight checks in their order, the rows' colours, marks and
// choice, a fight from the list coming back to its changed row, and closing that ends only the
// screen's own countdowns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/bandits/BanditsListPopuoView.h"
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"
#include "engine/ui/List.h"
#include "tests/client/wanted/WantedTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

class BanditsScreens : public WantedFixture {
 protected:
  // Attaches the monster to the record through the proxy and hands the view a shared pointer to
  // it, as the game does for a bandit met on the road. The view joins the root before initCommon,
  // and one frame runs so that its texts can be read.
  std::shared_ptr<RandomBanditsPopuoView> met(json record, int coolDown) {
    auto shared = std::make_shared<json>(BanditsProxy::getInstance().getMonster(std::move(record)));
    auto view = std::make_shared<RandomBanditsPopuoView>(
        "scene", std::weak_ptr<BaseMediator>{}, Payload().with("time", coolDown).withAny("bandit", shared));
    root->addChild(view);
    view->initCommon();
    driver.runFrames(1);
    return view;
  }
  // Asks the server for the list first, because the view shows the records the proxy holds. The
  // empty completeFun takes the reply, so that the request does not open the bandits scene itself.
  std::shared_ptr<BanditsListPopuoView> list(int coolDown) {
    BanditsProxy::getInstance().sendBandits(Payload().withAny("completeFun", std::function<void(int)>([](int) {})));
    EXPECT_TRUE(runUntilIdle());
    auto view = std::make_shared<BanditsListPopuoView>("scene", std::weak_ptr<BaseMediator>{},
                                                       Payload().with("time", coolDown));
    root->addChild(view);
    view->initCommon();
    driver.runFrames(2);
    return view;
  }
  // One tick of the server clock.
  void tick() { seconds(1.0); }
};

TEST_F(BanditsScreens, ClearingTheCoolDownIsPricedByItsMinutesAndNeedsThatManyIngots) {
  // The price is one ingot for each full 600 seconds plus one: 599 gives 0 + 1, 600 gives 1 + 1,
  // and 3600 gives 6 + 1 = 7.
  for (const auto& [count, price] : {std::pair{1, 1}, {599, 1}, {600, 2}, {1199, 2}, {3600, 7}})
    EXPECT_EQ(BanditsCountdown::clearPrice(count), price) << count;
  // The count is one below the time shown: opened at 3601 seconds it holds 3600.
  auto view = met(bandit(1, 300002, 60, 100, 999'000, 900), 3601);
  ASSERT_TRUE(view->missingControls().empty());
  EXPECT_EQ(view->coolDown().count(), 3600);
  EXPECT_EQ(textOf(view, "randomBandits_panel/time_txt"), "00:01") << "minutes past whole hours";
  ASSERT_TRUE(tap(view, "randomBandits_panel/time_btn"));
  EXPECT_EQ(lastPrompt(), "<font color='#ffffff'>是否消耗</font><font color='#FFCC00'>7</font>"
                          "<font color='#ffffff'>元宝清零冷却时间?</font>");
  auto user = AppModelList::getInstance().cdataModel().userObject;
  // One ingot short of the price of 7. The amount is set after the prompt has opened, so the
  // refusal shows that the check is made on confirming, not on tapping the button.
  user->money1 = 6;
  // Calls the prompt's confirm handler directly, which stands for the player pressing OK. It must
  // answer with the shortage prompt and send nothing.
  prompts.entries.back().record->okFun();
  EXPECT_EQ(lastPrompt(), BanditsCountdown::kShortOfIngots);
  EXPECT_TRUE(server.requestsFor("buyCD").empty());

  // On the server the cool-down runs too; exactly the price clears it.
  server.withState([](testserver::GameState& s) { s.scratch(kVeteranId, "bandit-cooldown")["until"] = 1'003'600; });
  user->money1 = 7;
  ASSERT_TRUE(tap(view, "randomBandits_panel/time_btn"));
  prompts.entries.back().record->okFun();
  // Waits for the request to end as well as for the count to reach 0, so that the next tap does
  // not meet a request still running.
  ASSERT_TRUE(runUntil([&] { return view->coolDown().count() == 0 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_EQ(textOf(view, "randomBandits_panel/time_txt"), "00:00");
  // The same button asks for no price once the count is 0.
  ASSERT_TRUE(tap(view, "randomBandits_panel/time_btn"));
  EXPECT_EQ(lastPrompt(), BanditsCountdown::kCoolDownOverText);
  view->delPanel();
}

// The bandit arrives as plain JSON inside the payload instead of the shared record that met()
// passes, so its monster has to be attached on this way in too. Its 90 seconds left show as
// 00:01:30.
TEST_F(BanditsScreens, APlainRecordAsTheConsoleTypesItShowsItsMonsterCard) {
  auto view = std::make_shared<RandomBanditsPopuoView>(
      "scene", std::weak_ptr<BaseMediator>{},
      Payload(json{{"name", "random_bandits_view"}, {"time", 5}, {"bandit", bandit(1, 300002, 60, 100, 999'000, 90)}}));
  root->addChild(view);
  driver.runFrames(1);
  ASSERT_TRUE(BanditsProxy::monsterOf(*view->bandit()));
  EXPECT_EQ(BanditsProxy::monsterOf(*view->bandit())->monsterName, "山贼头目");
  EXPECT_TRUE(engine::TestDriver::findIn(view, "randomBandits_panel/head_panel")->visible());
  EXPECT_GT(std::dynamic_pointer_cast<engine::DisplayObjectContainer>(
                engine::TestDriver::findIn(view, "randomBandits_panel/head_panel"))
                ->numChildren(),
            0)
      << "the card face";
  EXPECT_EQ(textOf(view, "randomBandits_panel/hp_txt"), "60/100");
  EXPECT_EQ(textOf(view, "randomBandits_panel/fleeTime_txt"), "00:01:30");
  view->delPanel();
}

// The bandit opens with one second left and no cool-down, so a single tick takes it from fightable
// to fled and nothing but the flight can explain the refusals.
TEST_F(BanditsScreens, AMetBanditFleesAfterItsLastSecondAndIsThenRefused) {
  auto view = met(bandit(1, 300002, 60, 100, 999'000, 1), 0);
  EXPECT_EQ(textOf(view, "randomBandits_panel/fleeTime_txt"), "00:00:01");
  EXPECT_EQ(textOf(view, "randomBandits_panel/state_txt"), RandomBanditsPopuoView::kAfterText);
  EXPECT_EQ(textOf(view, "randomBandits_panel/time_txt"), "00:00") << "no cool-down: fought at once";
  tick();
  EXPECT_EQ(textOf(view, "randomBandits_panel/fleeTime_txt"), RandomBanditsPopuoView::kFledState);
  EXPECT_FALSE(engine::TestDriver::findIn(view, "randomBandits_panel/state_txt")->visible());
  // Fighting and inviting a friend share the refusal, and the empty request lists below show that
  // it comes before anything is sent.
  for (const char* control : {"fighting_btn", "invitefriendcombat_btn"}) {
    ASSERT_TRUE(tapSide(control));
    EXPECT_EQ(lastPrompt(), RandomBanditsPopuoView::kFledText) << control;
  }
  EXPECT_TRUE(server.requestsFor("fightBandit").empty());
  EXPECT_TRUE(server.requestsFor("fightInvite").empty());
  view->delPanel();
}

TEST_F(BanditsScreens, TheFightChecksComeInTheirOrder) {
  struct Case {
    int coolDown;
    bool chosen;
    int state;
    const char* met;
    const char* list;
  };
  // The cool-down is checked first, then the choice, which only the list has, then the bandit's
  // state, where 1 is caught and 2 is fled. In the first row all three would refuse and the
  // cool-down wins. In the second the list still lacks a choice, while the met bandit goes
  // straight on to its state.
  const Case cases[] = {
      {60, false, 1, RandomBanditsPopuoView::kCoolingText, RandomBanditsPopuoView::kCoolingText},
      {0, false, 1, RandomBanditsPopuoView::kCaughtText, BanditsListPopuoView::kChooseText},
      {0, true, 1, RandomBanditsPopuoView::kCaughtText, RandomBanditsPopuoView::kCaughtText},
      {0, true, 2, RandomBanditsPopuoView::kFledText, RandomBanditsPopuoView::kFledText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    auto one = met(bandit(1, 300002, 0, 100, 999'000, 0, c.state), c.coolDown);
    one->fight();
    EXPECT_EQ(lastPrompt(), c.met);
    one->delPanel();

    meetBandits(json::array({bandit(1, 300002, 0, 100, 999'000, 0, c.state)}));
    auto many = list(c.coolDown);
    // Chosen through the view instead of a touch, so that the case does not depend on how rows are
    // hit.
    if (c.chosen) many->choose(BanditsProxy::getInstance().getBanditsArr()[0]);
    many->fight();
    EXPECT_EQ(lastPrompt(), c.list);
    many->delPanel();
  }
  EXPECT_TRUE(server.requestsFor("fightBandit").empty());
}

TEST_F(BanditsScreens, RowsAreNewestFirstColouredByTheirHpAndChosenOnlyByAShortTouch) {
  // All three flee ten minutes from now on the server clock.
  meetBandits(json::array({bandit(1, 300002, 10, 100, 999'100, 1500), bandit(2, 301001, 40, 100, 999'300, 1300),
                           bandit(3, 301002, 70, 100, 999'200, 1400)}));
  auto view = list(0);
  ASSERT_TRUE(view->missingControls().empty());
  ASSERT_EQ(view->list()->listPanel->numItems(), 3);
  // Rows follow the meeting time, 999'300, 999'200, 999'100, which puts bandits 2, 3 and 1 in that
  // order. Their 40, 70 and 10 of 100 hit points give the middle, high and low colours.
  const std::vector<std::pair<const char*, std::uint32_t>> expected = {
      {"黑风寨主", BanditsListItemClass::kMidHp}, {"铁面判官", BanditsListItemClass::kHighHp},
      {"山贼头目", BanditsListItemClass::kLowHp}};
  for (int i = 0; i < 3; ++i) {
    auto row = view->row(i);
    ASSERT_TRUE(row) << i;
    EXPECT_EQ(row->text("name_txt")->text(), expected[static_cast<std::size_t>(i)].first) << i;
    EXPECT_EQ(row->text("hp_txt")->textFormat().color, expected[static_cast<std::size_t>(i)].second) << i;
    // Meeting time plus time left is 1'000'600 for each bandit, for example 999'100 + 1500. The
    // server clock stands at 1'000'000, so 600 seconds remain whatever the row.
    EXPECT_EQ(row->text("time_txt")->text(), "00:10:00") << i;
    EXPECT_FALSE(row->image("selectBox_Image")->visible()) << i;
  }
  // The same row is dragged by 25 and then by 10 points. The limit between a scroll and a touch
  // lies somewhere between the two.
  driver.drag(view->row(1), 0, 25);
  driver.runFrames(1);
  EXPECT_FALSE(view->selected()) << "a touch that drifts 25 points is a scroll";
  driver.drag(view->row(1), 0, 10);
  driver.runFrames(1);
  ASSERT_TRUE(view->selected());
  EXPECT_EQ(view->selected()->value("banditId", 0), 3);
  // The choice is kept in the proxy as well as in the view, and both point to the same record, so
  // a change made through one is seen through the other.
  EXPECT_EQ(BanditsProxy::getInstance().bandits, view->selected());
  EXPECT_TRUE(view->row(1)->image("selectBox_Image")->visible());
  EXPECT_FALSE(view->row(0)->image("selectBox_Image")->visible());
  view->delPanel();
}

TEST_F(BanditsScreens, AListFightThatCatchesTheBanditComesBackToItsRowMarkedCaught) {
  meetBandits(json::array({bandit(7001, 300002, 40, 100, 999'000, 3600)}));
  auto view = list(0);
  view->choose(BanditsProxy::getInstance().getBanditsArr()[0]);
  ASSERT_TRUE(tapSide("fighting_btn"));
  ASSERT_TRUE(runUntil([&] { return scenes.last() == "scenes_fight_view"; }));
  // Type 1 marks a fight begun from the list; a bandit met on the road is sent as type 0.
  EXPECT_EQ(server.requestsFor("fightBandit")[0].body.value("type", -1), 1);
  view->delPanel();
  const auto& fight = FightProxy::getInstance().currentFightType;
  // Runs the way back of the bandit fight, kind 5, directly with the cause Result, so the battle
  // need not be played to its end.
  FightProxy::getInstance().kind(5)->back(*fight, nullptr, FightProxy::BackCause::Result);
  ASSERT_EQ(scenes.last(), "scenes_bandits_view");
  // Taken as a copy, because the new list view below is built from the very data that the way back
  // sent.
  const Payload back = *scenes.seen.back().get<Payload>("data");
  EXPECT_EQ(back.name(), "bandits_list_view");

  auto again = std::make_shared<BanditsListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, back);
  root->addChild(again);
  again->initCommon();
  driver.runFrames(2);
  auto row = again->row(0);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->image("already_Image")->visible());
  EXPECT_FALSE(row->text("time_txt")->visible());
  EXPECT_EQ(row->text("hp_txt")->text(), "0/100");
  EXPECT_EQ(row->text("last_txt")->text(), AppModelList::getInstance().cdataModel().userObject->uName) << "the player's name";
  // The fight set a cool-down of 300 seconds. It reaches the reopened list through the payload's
  // time.
  EXPECT_EQ(textOf(again, "robbersescaping_panel/coolingtime_panel/time_txt"), "05:00");
  again->delPanel();

  // Reopened as the met bandit it is caught too.
  auto one = met(*BanditsProxy::getInstance().getBanditsArr()[0], 0);
  EXPECT_EQ(textOf(one, "randomBandits_panel/fleeTime_txt"), RandomBanditsPopuoView::kCaughtState);
  one->delPanel();
}

TEST_F(BanditsScreens, ClosingTheListEndsItsCountdownsAndLeavesTheOthersRunning) {
  meetBandits(json::array({bandit(1, 300002, 10, 100, 999'100, 1500), bandit(2, 301001, 40, 100, 999'300, 1300)}));
  SysTimeEventManager& clock = SysTimeEventManager::getInstance();
  int other = 0;
  clock.addFunction(&other, [&other](double) { ++other; });
  // Counted after the foreign countdown is added, so that the later comparison includes it and
  // would notice if closing the list removed it.
  const std::size_t before = clock.numFunctions();
  auto view = list(120);
  EXPECT_EQ(clock.numFunctions(), before + 3) << "the cool-down and one escape per row";
  view->delPanel();
  EXPECT_EQ(clock.numFunctions(), before);
  tick();
  EXPECT_GE(other, 1) << "the stamina and other countdowns keep running";
  // The handler refers to a local variable, so it has to leave the clock before the test returns.
  // The variable's address is the key under which it was added.
  clock.delFunction(&other);
}

}  // namespace
}  // namespace dorvane
