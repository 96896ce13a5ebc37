// The raid list against the local test server in-process: the price of a bought raid and the
// ingot test at confirmation, the raid button's three refusals in their order, the filter and
// the chosen cart, the raid going out with the cart as the rival and coming back to the list, and
// leaving that ends only the list's own countdowns.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BiaoProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/ui/components/athletics/AJiebiaoListItemView.h"
#include "application/view/ui/components/athletics/AJiebiaoListPopuoView.h"
#include "engine/ui/List.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/shop/ShopTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Test-only cart types of both kinds; the shipped table holds silver carts only.
constexpr const char* kTable = R"(<pvpExpressGoodses>
  <pvpExpressGoods expressId="9101" name="一级银镖" expressDesc="金钱" expressType="1"/>
  <pvpExpressGoods expressId="9102" name="一级商镖" expressDesc="卡牌" expressType="2"/>
</pvpExpressGoodses>)";

// Fixture for the raid list, using its own two-kind cart table in place of the shipped one. Tests
// queue a reply with answer(), call open() to build the view and wait for its rows, then tap
// controls by path. Prompts are recorded rather than clicked: a test confirms one by calling its
// record's callOk(). The Routed members record what is dispatched on three signals, which is how
// leaving the list for another view is observed.
class RaidList : public ShopFixture {
 protected:
  // Fight state is reset before the hooks are connected; the raid test later looks up fight kind 6
  // and its way back to the list.
  void SetUp() override {
    ShopFixture::SetUp();
    resetFight();
    connectFightHooks();
    BiaoProxy::getInstance().dispose();
    BiaoProxy::getInstance().setBiaocheList(
        std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(kTable)));
    GameConfig::getInstance().setHttpInterface(
        {{"selectRobList", "selectRobList"}, {"addRobNum", "addRobNum"}, {"fightRobPvp", "fightRobPvp"}});
    addBuiltAtlas(store, "contestUi");
    OtherTextureProxy::getInstance().setTextureList(&store);
    loadShippedLayout();
    AppModelList::getInstance().cdataModel().teamListNum = 1;
    SysTimeEventManager::getInstance().systimeNum = 1'000'000;
    clockBefore = SysTimeEventManager::getInstance().numFunctions();
  }
  // The proxy is a singleton, so the shipped table is put back after dispose(); otherwise later
  // tests in this process would resolve cart types against the test table.
  void TearDown() override {
    resetFight();
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    BiaoProxy::getInstance().dispose();
    BiaoProxy::getInstance().setBiaocheList(shippedTable("expressGoodsxml"));
    ShopFixture::TearDown();
  }
  // type must be an expressId of kTable: 9101 is the silver kind, 9102 the business kind. time is
  // in seconds, so 1800 shows as 00:30:00.
  static json cart(int id, int type, const char* name, int time, int robNum = 0) {
    return {{"expressId", id}, {"expressTId", type}, {"name", name}, {"time", time}, {"robNum", robNum}};
  }
  // uNum is the number of raids left, the figure the view shows in overTime_txt; buyNum is the
  // number already bought. Call it before the request it should answer.
  void answer(json list, int uNum, int buyNum = 0) {
    server.setNextAnswer("selectRobList", {{"result", 0},
                                           {"data", json::object()},
                                           {"express", {{"list", std::move(list)}, {"uNum", uNum}, {"buyNum", buyNum}}}});
  }
  // Waits until the list holds the given number of rows, then runs a frame so that their renderers
  // can be used. EXPECT_TRUE is used because gtest's fatal ASSERT macros cannot appear in a
  // function that returns a value; on a timeout the test goes on with the view as it is.
  std::shared_ptr<AJiebiaoListPopuoView> open(int rows) {
    auto view = std::make_shared<AJiebiaoListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload());
    root->addChild(view);
    EXPECT_TRUE(runUntil([&] { return inner(view->list()) && inner(view->list())->numItems() == rows; }));
    driver.runFrames(1);
    return view;
  }
  static engine::ListPtr inner(const TListPtr& list) { return list ? list->listPanel : nullptr; }
  std::shared_ptr<AJiebiaoListItemView> row(const std::shared_ptr<AJiebiaoListPopuoView>& view, int index) {
    return std::dynamic_pointer_cast<AJiebiaoListItemView>(inner(view->list())->rendererFor(index));
  }
  // The path names nested controls separated by slashes. A control that is missing or is no TText
  // gives a marker instead of a null access.
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : "<no " + path + ">";
  }
  // Runs one frame after the tap so its effects can be checked at once. False means the tap did
  // not land, which callers assert on.
  bool tap(const engine::DisplayObjectPtr& root, const std::string& path) {
    const bool hit = driver.tap(engine::TestDriver::findIn(root, path));
    driver.runFrames(1);
    return hit;
  }
  std::string lastPrompt() const { return prompts.entries.empty() ? "<none>" : prompts.entries.back().content; }

  std::size_t clockBefore = 0;
  Routed athletics{GameSignals::athleticsViewSignal};
  Routed scenes{GameSignals::scenesViewSignal};
  Routed popups{GameSignals::popupViewSignal};
};

// The price is 20 times one more than the raids already bought: 0 bought gives 20, 1 gives 40, 2
// gives 60.
TEST_F(RaidList, ABoughtRaidCostsTwentyMoreEachTimeAndIsTestedAgainstTheIngotsHeld) {
  answer(json::array({cart(800101, 9101, "铁臂猿", 1800)}), 0);
  auto view = open(1);
  ASSERT_TRUE(view->missingControls().empty());
  EXPECT_EQ(textOf(view, "enDartJiebiaoView_panel/overTime_txt"), "0") << "a count of 0 is shown as 0";
  for (const auto& [bought, price] : {std::pair{0, 20}, {1, 40}, {2, 60}}) {
    // Sets the count directly, so each price can be checked without making a purchase.
    BiaoProxy::getInstance().jiebiaoBuyNum = bought;
    ASSERT_TRUE(tap(view, "enDartJiebiaoView_panel/addOverTime_btn"));
    ASSERT_FALSE(prompts.entries.empty());
    const auto& p = prompts.entries.back();
    EXPECT_EQ(view->buyPrice(), price) << bought;
    EXPECT_EQ(p.content, "<font color='#ffffff'>增加一次劫镖机会，需要花费</font><font color='#FFCC00'>" +
                             std::to_string(price) + "</font><font color='#ffffff'>元宝。</font>");
    EXPECT_EQ(p.uitype, 2);
    EXPECT_EQ(p.type, "oknore");
    EXPECT_TRUE(p.record->isHtml);
  }
  EXPECT_TRUE(server.requestsFor("addRobNum").empty()) << "only a confirmation buys";

  // One ingot short: the recharge offer, and nothing is bought.
  auto user = AppModelList::getInstance().cdataModel().userObject;
  // The loop left two raids bought, so the open prompt asks 60. The ingots are changed after the
  // prompt appeared, which shows that the balance is read when the player confirms.
  user->money1 = 59;
  prompts.entries.back().record->callOk();
  EXPECT_EQ(lastPrompt(), AJiebiaoListPopuoView::kShortOfIngots);
  EXPECT_EQ(prompts.entries.back().type, "okno");
  // Confirming the recharge offer opens the recharge view and still sends no purchase.
  prompts.entries.back().record->callOk();
  EXPECT_EQ(popups.last(), "rechange_list_view");
  EXPECT_TRUE(server.requestsFor("addRobNum").empty());

  // Exactly the price: bought; the reply's count is shown.
  user->money1 = 20;
  // Back to none bought, so the price is 20 and equals the ingots held; having exactly enough must
  // pass.
  BiaoProxy::getInstance().jiebiaoBuyNum = 0;
  ASSERT_TRUE(tap(view, "enDartJiebiaoView_panel/addOverTime_btn"));
  prompts.entries.back().record->callOk();
  ASSERT_TRUE(runUntil([&] { return server.requestsFor("addRobNum").size() == 1; }));
  EXPECT_EQ(server.requestsFor("addRobNum")[0].body.value("num", 0), 1);
  // The 3 comes from the local server's own count, not from the 0 raids in the reply queued at the
  // start.
  ASSERT_TRUE(runUntil([&] { return textOf(view, "enDartJiebiaoView_panel/overTime_txt") == "3"; }))
      << "the server held 2 raids and sold one";
  // The purchase raised the bought count from 0 to 1, so the next raid costs 40.
  EXPECT_EQ(BiaoProxy::getInstance().raidPrice(), 40);
  view->delPanel();
}

// The reply leaves 0 raids, so the last refusal would fit in all four cases. Seeing another text
// first therefore proves the order: no cart chosen, then cart arrived, then no raids left.
TEST_F(RaidList, TheRaidButtonRefusesInItsOrder) {
  answer(json::array({cart(800101, 9101, "铁臂猿", 1800, 2), cart(800103, 9101, "老渔翁", 0), cart(800104, 9101, "乙", 1)}), 0);
  auto view = open(3);
  auto first = row(view, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text("name_txt")->text(), "铁臂猿");
  EXPECT_EQ(first->text("type_txt")->text(), "一级银镖");
  EXPECT_EQ(first->text("robbed_txt")->text(), "2");
  EXPECT_EQ(first->text("income_txt")->text(), "金钱");
  EXPECT_EQ(first->text("time_txt")->text(), "00:30:00");
  EXPECT_EQ(row(view, 1)->text("time_txt")->text(), AJiebiaoListItemView::kDoneText);
  EXPECT_EQ(row(view, 2)->text("time_txt")->text(), AJiebiaoListItemView::kDoneText)
      << "one second left is never shown";
  ASSERT_TRUE(driver.screenshot(dorvane::testing::tempShot("dorvane-raid-list.png").string()));

  struct Case {
    int select;
    const char* prompt;
  };
  // Index -1 means nothing selected. Carts 1 and 2 were sent with 0 and 1 seconds and both count
  // as arrived; cart 0 is still on the road, so just the missing raids stop it.
  for (const Case& c : {Case{-1, AJiebiaoListPopuoView::kChooseText}, Case{1, AJiebiaoListPopuoView::kArrivedText},
                        Case{2, AJiebiaoListPopuoView::kArrivedText}, Case{0, AJiebiaoListPopuoView::kNoRaidText}}) {
    SCOPED_TRACE(c.select);
    inner(view->list())->setSelectedIndex(c.select);
    ASSERT_TRUE(tap(view, "plunderdart_btn"));
    EXPECT_EQ(lastPrompt(), c.prompt);
    EXPECT_EQ(prompts.entries.back().uitype, 1);
  }
  // None of the refusals may reach the server.
  EXPECT_TRUE(server.requestsFor("fightRobPvp").empty());

  // The arrived-cart prompt's OK rebuilds from the stored carts without asking the server.
  inner(view->list())->setSelectedIndex(1);
  // The loop ended on the no-raids prompt, so the arrived-cart prompt has to be raised again
  // before its OK is tried.
  ASSERT_TRUE(tap(view, "plunderdart_btn"));
  const auto asked = server.requestsFor("selectRobList").size();
  prompts.entries.back().record->callOk();
  driver.runFrames(1);
  EXPECT_EQ(server.requestsFor("selectRobList").size(), asked);
  // Rebuilding the rows also drops the chosen cart, so a further raid needs a new choice.
  EXPECT_FALSE(view->currentBiaoche());
  EXPECT_EQ(row(view, 0)->text("time_txt")->text(), "00:30:00") << "a refilled row starts again from the record";
  view->delPanel();
}

// Follows one choice through filtering, refreshing and an empty filter to the fight. The first
// reply has two silver carts and one business cart; the second has silver ones alone, which makes
// the business filter come up empty later on.
TEST_F(RaidList, TheFilterClearsTheChoiceButAnEmptyFilterKeepsItAndTheRaidComesBack) {
  answer(json::array({cart(800101, 9101, "铁臂猿", 1800), cart(9, 9102, "商人", 600), cart(800102, 9101, "青衫客", 90061)}),
         2);
  auto view = open(3);
  inner(view->list())->setSelectedIndex(0);
  ASSERT_TRUE(view->currentBiaoche());
  EXPECT_TRUE(row(view, 0)->highlighted());

  ASSERT_TRUE(tap(view, "enDartJiebiaoView_panel/silverDart_radio"));
  // Matches expressType 1 in kTable, so the business cart drops out and the third cart moves up to
  // row 1.
  EXPECT_EQ(view->filter(), 1);
  ASSERT_EQ(inner(view->list())->numItems(), 2);
  EXPECT_EQ(row(view, 1)->text("name_txt")->text(), "青衫客");
  EXPECT_FALSE(view->currentBiaoche()) << "a filter that shows carts clears the choice";
  // With the choice cleared, the raid button must ask for one even though two raids are left.
  ASSERT_TRUE(tap(view, "plunderdart_btn"));
  EXPECT_EQ(lastPrompt(), AJiebiaoListPopuoView::kChooseText);

  // Asked again: silver carts only; the filter stays.
  answer(json::array({cart(800101, 9101, "铁臂猿", 1800), cart(800102, 9101, "青衫客", 90061)}), 2);
  ASSERT_TRUE(tap(view, "refurbish_btn"));
  // Until its reply is in, the old rows stand, and the new ones would clear a choice made on them.
  ASSERT_TRUE(runUntil(
      [&] { return server.requestsFor("selectRobList").size() == 2 && !GameConfig::getInstance().isRequestServer; }));
  // Lets the rows of the new reply settle before one is chosen, since filling them clears the
  // selection.
  driver.runFrames(2);
  inner(view->list())->setSelectedIndex(1);
  ASSERT_TRUE(view->currentBiaoche());
  // 90061 seconds are 25 hours, 1 minute and 1 second.
  EXPECT_EQ(row(view, 1)->text("time_txt")->text(), "25:01:01") << "hours are not folded into days";

  ASSERT_TRUE(tap(view, "enDartJiebiaoView_panel/businessDart_radio"));
  EXPECT_EQ(inner(view->list())->numItems(), 0);
  ASSERT_TRUE(view->currentBiaoche()) << "no business carts: the cart chosen before stays the target";
  // This is the cart chosen at row 1 under the silver filter, though the list now shows no rows.
  EXPECT_EQ(view->currentBiaoche()->expressId, 800102);

  ASSERT_TRUE(tap(view, "plunderdart_btn"));
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty() && scenes.last() == "scenes_fight_view"; }));
  const auto sent = server.requestsFor("fightRobPvp");
  ASSERT_EQ(sent.size(), 1u);
  // The cart's expressId travels as the rival's id, and it is the one kept through the empty
  // filter.
  EXPECT_EQ(sent[0].body.value("rivalId", 0), 800102);
  const auto& fight = FightProxy::getInstance().currentFightType;
  ASSERT_TRUE(fight);
  EXPECT_EQ(fight->type, 6);
  EXPECT_EQ(fight->startType, 2) << "the server fights it and the battle plays it back";
  const FightProxy::Kind* kind = FightProxy::getInstance().kind(6);
  ASSERT_TRUE(kind && kind->back);
  // Calls the way back directly with a result as the cause, so the test need not play the battle
  // to its end.
  kind->back(*fight, nullptr, FightProxy::BackCause::Result);
  EXPECT_EQ(scenes.last(), "scenes_athletics_view");
  // The scene signal carries the name of the view to open in its data, which is what brings the
  // player back to the raid list.
  EXPECT_EQ(scenes.seen.back().value("data").value("eName", ""), "athletics_jiebiao_list_view");
  view->delPanel();
}

// Both carts are on the road, so the list holds two countdowns. A foreign callback is added next
// to them to show that closing removes by owner and does not clear the whole clock.
TEST_F(RaidList, LeavingForTheReportsEndsOnlyTheListsCountdowns) {
  answer(json::array({cart(800101, 9101, "铁臂猿", 1800), cart(800102, 9101, "青衫客", 90061)}), 2);
  auto view = open(2);
  SysTimeEventManager& clock = SysTimeEventManager::getInstance();
  EXPECT_EQ(clock.numFunctions(), clockBefore + 2);
  int other = 0;
  clock.addFunction(&other, [&other](double) { ++other; });
  ASSERT_TRUE(tap(view, "fightReport_btn"));
  EXPECT_TRUE(view->closed());
  EXPECT_EQ(athletics.last(), "athletics_biao_report_view");
  EXPECT_EQ(clock.numFunctions(), clockBefore + 1) << "the other callback stays";
  // The callback refers to a local variable and must be gone before the test ends.
  clock.delFunction(&other);
}

}  // namespace
}  // namespace dorvane
