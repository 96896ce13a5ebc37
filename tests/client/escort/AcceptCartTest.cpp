// The accept list against the local test server in-process: the cost boxes of a cart type (none,
// one, two 30 apart), its duration, the count shown as sent, an accept without a choice, and an
// accept that leaves the refreshed list with nothing chosen.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/BiaoProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/view/ui/components/athletics/AThendartListItemView.h"
#include "application/view/ui/components/athletics/AThendartListPopuoView.h"
#include "engine/ui/List.h"
#include "tests/client/shop/ShopTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Test-only cart types with prices and durations; the shipped table has neither.
constexpr const char* kTable = R"(<pvpExpressGoodses>
  <pvpExpressGoods expressId="9001" name="免费镖" expressDesc="金钱" descSub="" cost="0" expressDate="90"/>
  <pvpExpressGoods expressId="9002" name="银镖" expressDesc="金钱" descSub="卡牌" cost="1,500;" expressDate="0"/>
  <pvpExpressGoods expressId="9003" name="商镖" expressDesc="金钱" descSub="" cost="1,500;2,10" expressDate="30"/>
</pvpExpressGoodses>)";

class AcceptCart : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    BiaoProxy::getInstance().dispose();
    // The test table replaces the shipped one in the shared proxy, so TearDown has to load the
    // shipped table again for later tests.
    BiaoProxy::getInstance().setBiaocheList(
        std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(kTable)));
    GameConfig::getInstance().setHttpInterface(
        {{"selectAcceptExpressList", "selectAcceptExpressList"}, {"acceptExpress", "acceptExpress"}});
    addBuiltAtlas(store, "contestUi");
    OtherTextureProxy::getInstance().setTextureList(&store);
    loadShippedLayout();
  }
  void TearDown() override {
    // The proxy was given the address of the fixture's store, so it must let go of it before the
    // base class tears down.
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    BiaoProxy::getInstance().dispose();
    BiaoProxy::getInstance().setBiaocheList(shippedTable("expressGoodsxml"));
    ShopFixture::TearDown();
  }
  // A null num leaves the field out of the reply, which is not the same as sending 0.
  static json reply(json types, json num) {
    json express = {{"acceptList", std::move(types)}};
    if (!num.is_null()) express["acceptNum"] = num;
    return {{"result", 0}, {"data", json::object()}, {"express", express}};
  }
  // The view requests its list by itself once opened, so a test has to queue the server's answer
  // before calling this.
  std::shared_ptr<AThendartListPopuoView> open() {
    auto view = std::make_shared<AThendartListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload());
    root->addChild(view);
    return view;
  }
  // Returns null while the list or its panel does not exist yet, so that wait conditions can poll
  // it from the first frame on.
  static engine::ListPtr inner(const TListPtr& list) { return list ? list->listPanel : nullptr; }
  // There is no null check here: call it only after a wait has shown that the list is filled.
  std::shared_ptr<AThendartListItemView> row(const TListPtr& list, int index) {
    return std::dynamic_pointer_cast<AThendartListItemView>(inner(list)->rendererFor(index));
  }
  // A missing control yields its path as text instead of a crash, so a failed comparison names
  // what was not found.
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    return t ? t->text() : "<no " + path + ">";
  }
  Routed athletics{GameSignals::athleticsViewSignal};
};

TEST_F(AcceptCart, ACartTypeShowsItsCostBoxesDurationAndIncome) {
  server.setNextAnswer("selectAcceptExpressList", reply(json::array({9001, 9002, 9003}), 0));
  auto view = open();
  ASSERT_TRUE(view->missingControls().empty());
  ASSERT_TRUE(runUntil([&] { return inner(view->list()) && inner(view->list())->numItems() == 3; }));
  // The data has arrived at this point; one more frame is run before the texts and rows are read.
  driver.runFrames(1);
  EXPECT_EQ(textOf(view, "enDThenDartView_panel/thenDartNum_txt"), "0") << "a count of 0 is shown as 0";

  // This checks that the picture can be written; its content is not compared.
  ASSERT_TRUE(driver.screenshot(dorvane::testing::tempShot("dorvane-accept-cart.png").string()));
  auto free = row(view->list(), 0);
  ASSERT_TRUE(free);
  // A cost of "0" names no currency, so neither box is shown.
  EXPECT_FALSE(free->coinBox()->visible());
  EXPECT_FALSE(free->goldBox()->visible());
  // The duration is given in minutes: 90 becomes 01:30:00.
  EXPECT_EQ(free->text("time_txt")->text(), "01:30:00");
  EXPECT_EQ(free->text("name_txt")->text(), "免费镖");
  EXPECT_EQ(free->text("income1_txt")->text(), "金钱");

  auto silver = row(view->list(), 1);
  // In "1,500;" the 1 selects coins and 500 is the amount. The closing semicolon adds no second
  // cost, so the gold box stays hidden and the coin box takes the position for a single cost.
  EXPECT_TRUE(silver->coinBox()->visible());
  EXPECT_FALSE(silver->goldBox()->visible());
  EXPECT_EQ(silver->coinBox()->y(), AThendartListItemView::kOneCostY);
  EXPECT_EQ(textOf(silver->coinBox(), "coinNum_txt"), "500");
  EXPECT_EQ(silver->text("time_txt")->text(), "00:00:00");
  EXPECT_EQ(silver->text("income2_txt")->text(), "卡牌");

  auto both = row(view->list(), 2);
  EXPECT_TRUE(both->coinBox()->visible());
  EXPECT_TRUE(both->goldBox()->visible());
  // For "1,500;2,10" the second pair selects gold with an amount of 10, and the two boxes stand
  // one pitch apart.
  EXPECT_EQ(both->goldBox()->y() - both->coinBox()->y(), AThendartListItemView::kCostPitch);
  EXPECT_EQ(textOf(both->goldBox(), "goldNum_txt"), "10");
  view->delPanel();
}

TEST_F(AcceptCart, AnAcceptNeedsAChoiceAndLeavesTheRefreshedListWithNone) {
  server.setNextAnswer("selectAcceptExpressList", reply(json::array({9001, 9003}), 2));
  auto view = open();
  ASSERT_TRUE(runUntil([&] { return inner(view->list()) && inner(view->list())->numItems() == 2; }));
  driver.runFrames(1);
  // Nothing is selected yet, so the tap must end in a prompt and send no request to the server.
  ASSERT_TRUE(driver.tap(engine::TestDriver::findIn(view, "receive_btn")));
  ASSERT_FALSE(prompts.entries.empty());
  EXPECT_EQ(prompts.entries.back().content, AThendartListPopuoView::kChooseText);
  EXPECT_TRUE(server.requestsFor("acceptExpress").empty());

  // Row 1 of this reply is type 9003. Selecting it sets the current cart as well as the highlight,
  // and its type id is what the request carries.
  inner(view->list())->setSelectedIndex(1);
  ASSERT_TRUE(view->currentBiaoche());
  EXPECT_EQ(view->currentBiaoche()->expressTId, 9003);
  EXPECT_TRUE(row(view->list(), 1)->highlighted());
  // The answer has three rows where the list had two, so waiting for three proves that the
  // refreshed list is on display.
  server.setNextAnswer("acceptExpress", reply(json::array({9001, 9002, 9003}), 1));
  view->receive();
  ASSERT_TRUE(runUntil([&] { return inner(view->list())->numItems() == 3; }));
  const auto sent = server.requestsFor("acceptExpress");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.value("expressTId", 0), 9003);
  EXPECT_FALSE(view->closed());
  EXPECT_FALSE(view->currentBiaoche()) << "a second accept needs a new choice";
  // The index -1 means no selection; the old index 1 would now point at a different cart type,
  // 9002.
  EXPECT_EQ(inner(view->list())->selectedIndex(), -1);
  driver.runFrames(1);
  EXPECT_EQ(textOf(view, "enDThenDartView_panel/thenDartNum_txt"), "1");

  // An empty list keeps the rows; the count is still taken.
  server.setNextAnswer("selectAcceptExpressList", reply(json::array(), 0));
  BiaoProxy::getInstance().sendSelectAcceptExpressList();
  // The row count does not change here, so the wait watches the counter going from 1 to 0 instead.
  ASSERT_TRUE(runUntil([&] { return BiaoProxy::getInstance().thenDartNum == 0; }));
  driver.runFrames(1);
  EXPECT_EQ(inner(view->list())->numItems(), 3);
  EXPECT_EQ(textOf(view, "enDThenDartView_panel/thenDartNum_txt"), "0");
  view->delPanel();
}

}  // namespace
}  // namespace dorvane
