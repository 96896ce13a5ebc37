// The own-cart list against the local test server in-process: each row's countdown (its clock
// text, the end text, the record's time set to 0), a row filled again starting over from the
// record, the income on one or two lines, its three buttons, and closing that ends only the list's
// own countdowns.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/BiaoProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/view/ui/components/athletics/ATuoBiaoListItemView.h"
#include "application/view/ui/components/athletics/ATuobiaoListPopuoView.h"
#include "engine/ui/List.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/shop/ShopTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Fixture for the own-cart list, driven by a local server and a frame-stepped driver. A test may
// queue a reply with answer(), then open() builds the view, which asks for the carts; the test
// must wait for the rows, since open() returns before they arrive. Countdowns live in the
// SysTimeEventManager singleton, so leaks are found by comparing its callback count with
// clockBefore.
class OwnCarts : public ShopFixture {
 protected:
  // The proxy is emptied before the cart table goes in, so records left by an earlier test in this
  // process cannot show up as rows.
  void SetUp() override {
    ShopFixture::SetUp();
    BiaoProxy::getInstance().dispose();
    BiaoProxy::getInstance().setBiaocheList(shippedTable("expressGoodsxml"));
    GameConfig::getInstance().setHttpInterface({{"selectExpressList", "selectExpressList"}});
    addBuiltAtlas(store, "contestUi");
    OtherTextureProxy::getInstance().setTextureList(&store);
    loadShippedLayout();
    SysTimeEventManager::getInstance().systimeNum = 1'000'000;
    // Taken last, after the shared setup, so that the tests can state callback counts as
    // clockBefore plus the countdowns they expect.
    clockBefore = SysTimeEventManager::getInstance().numFunctions();
  }
  void TearDown() override {
    // The singleton was given the address of this fixture's store, so it must let go before the
    // fixture is destroyed.
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    BiaoProxy::getInstance().dispose();
    ShopFixture::TearDown();
  }
  std::shared_ptr<ATuobiaoListPopuoView> open() {
    auto view = std::make_shared<ATuobiaoListPopuoView>("scene", std::weak_ptr<BaseMediator>{}, Payload());
    root->addChild(view);
    return view;
  }
  static engine::ListPtr inner(const TListPtr& list) { return list ? list->listPanel : nullptr; }
  // The list must already have been built, because inner(list) is dereferenced unchecked. A
  // missing or differently typed renderer comes back as null, which textOf() tolerates.
  std::shared_ptr<ATuoBiaoListItemView> row(const TListPtr& list, int index) {
    return std::dynamic_pointer_cast<ATuoBiaoListItemView>(inner(list)->rendererFor(index));
  }
  // A missing row or control yields a marker with the control's name, so a failed comparison says
  // what was absent instead of crashing.
  static std::string textOf(const std::shared_ptr<ATuoBiaoListItemView>& r, const std::string& name) {
    auto t = r ? r->text(name) : nullptr;
    return t ? t->text() : "<no " + name + ">";
  }
  // The tests count on one call giving exactly one clock tick: a row at 00:00:03 reads 00:00:02
  // after it.
  void oneSecond() { driver.runFrames(61); }
  // Has to be called before the request it is meant for. A test that skips it gets the local
  // server's own carts, two of them.
  void answer(json list) {
    server.setNextAnswer("selectExpressList",
                         {{"result", 0}, {"data", json::object()}, {"express", {{"list", std::move(list)}}}});
  }

  std::size_t clockBefore = 0;
  Routed athletics{GameSignals::athleticsViewSignal};
};

// The four times cover a short countdown, one beyond a day, a cart already arrived and one on its
// last second. 25 * 3600 + 61 is 90061 seconds, shown as 25:01:01 because hours run on past 24.
TEST_F(OwnCarts, EachRowCountsItsCartDownAndEndsOnTheDoneText) {
  answer(json::array({{{"expressId", 1}, {"expressTId", 881002}, {"name", "老兵"}, {"robNum", 2}, {"time", 3}},
                      {{"expressId", 2}, {"expressTId", 881001}, {"name", "甲"}, {"time", 25 * 3600 + 61}},
                      {{"expressId", 3}, {"expressTId", 881001}, {"name", "乙"}, {"time", 0}, {"descSub", "卡牌"}},
                      {{"expressId", 4}, {"expressTId", 881001}, {"name", "丙"}, {"time", 1}}}));
  auto view = open();
  ASSERT_TRUE(view->missingControls().empty());
  ASSERT_TRUE(runUntil([&] { return inner(view->list()) && inner(view->list())->numItems() == 4; }));
  driver.runFrames(1);
  auto first = row(view->list(), 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(textOf(first, "name_txt"), "老兵");
  EXPECT_EQ(textOf(first, "type_txt"), "二级银镖");
  EXPECT_EQ(textOf(first, "robbed_txt"), "2");
  EXPECT_EQ(textOf(first, "income1_txt"), "金钱");
  EXPECT_EQ(textOf(first, "time_txt"), "00:00:03");
  EXPECT_EQ(textOf(row(view->list(), 1), "time_txt"), "25:01:01");
  auto arrived = row(view->list(), 2);
  EXPECT_EQ(textOf(arrived, "time_txt"), ATuoBiaoListItemView::kDoneText);
  // This record has a descSub, so its income moves to the second and third lines and the first is
  // blanked; row 0 has none and uses the first line alone.
  EXPECT_EQ(textOf(arrived, "income1_txt"), "");
  EXPECT_EQ(textOf(arrived, "income2_txt"), "金钱");
  EXPECT_EQ(textOf(arrived, "income3_txt"), "卡牌");
  const auto& carts = *BiaoProxy::getInstance().tuobiaoArr;
  EXPECT_EQ(textOf(row(view->list(), 3), "time_txt"), ATuoBiaoListItemView::kDoneText) << "one second left is never shown";
  // The reply said 1, so the 0 was written into the record by the row when it ended.
  EXPECT_EQ(carts[3]->time, 0);
  // Rows 0 and 1 count; the arrived rows registered nothing or have let go already.
  EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore + 2);

  ASSERT_TRUE(driver.screenshot(dorvane::testing::tempShot("dorvane-own-carts.png").string()));
  oneSecond();
  EXPECT_EQ(textOf(first, "time_txt"), "00:00:02");
  // The second tick would leave 1, which counts as arrived, so a cart sent with 3 seconds is done
  // after two ticks.
  oneSecond();
  EXPECT_EQ(textOf(first, "time_txt"), ATuoBiaoListItemView::kDoneText);
  EXPECT_EQ(carts[0]->time, 0);
  // Row 0 released its callback on finishing; row 1 still holds its own.
  EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore + 1);

  // Filled again from the record: a finished cart stays done, the other restarts from its time.
  GameSignals::athleticsViewSignal.dispatch(Payload::named("updata_tuobiao_list"));
  driver.runFrames(1);
  EXPECT_EQ(textOf(row(view->list(), 0), "time_txt"), ATuoBiaoListItemView::kDoneText);
  // Two ticks have passed, yet the full time is back: counting down leaves the record's time alone
  // until the cart arrives, and a refill starts from that record.
  EXPECT_EQ(textOf(row(view->list(), 1), "time_txt"), "25:01:01");
  EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore + 1) << "a row never holds two";

  // Once the last cart has arrived and gone, an empty reply empties the list, and the rows that
  // went hold no countdown.
  answer(json::array());
  BiaoProxy::getInstance().sendSelectExpressList();
  // Reads tuobiaoArr anew on each pass rather than through the carts reference taken before the
  // reply.
  ASSERT_TRUE(runUntil([&] { return BiaoProxy::getInstance().tuobiaoArr->empty(); }));
  driver.runFrames(1);
  EXPECT_EQ(inner(view->list())->numItems(), 0);
  EXPECT_TRUE(inner(view->list())->visibleRenderers().empty());
  EXPECT_EQ(SysTimeEventManager::getInstance().numFunctions(), clockBefore);
  view->delPanel();
}

TEST_F(OwnCarts, ClosingEndsOnlyTheListsCountdownsAndTheButtonsLeadOn) {
  auto& clock = SysTimeEventManager::getInstance();
  int stamina = 0;
  // Only the address matters: it identifies the callback for addFunction and delFunction.
  const int key = 0;
  clock.addFunction(&key, [&](double) { ++stamina; });
  struct Case {
    const char* button;
    const char* next;  // null: the list stays and asks again
  };
  for (const Case& c : {Case{"refurbish_btn", nullptr}, Case{"answerthedart_btn", "athletics_thendart_list_view"},
                        Case{"fightReport_btn", "athletics_biao_report_view"}}) {
    SCOPED_TRACE(c.button);
    athletics.seen.clear();
    // Requests add up over the three passes, so each pass measures from its own starting count.
    const auto asked = server.requestsFor("selectExpressList").size();
    auto view = open();
    ASSERT_TRUE(runUntil([&] { return inner(view->list()) && inner(view->list())->numItems() == 2; }));
    driver.runFrames(1);
    EXPECT_EQ(clock.numFunctions(), clockBefore + 2) << "the fixture's cart on the road, and the stamina";
    ASSERT_TRUE(driver.tap(engine::TestDriver::findIn(view, c.button)));
    if (!c.next) {
      // One request comes from opening the view and one from the refresh button.
      ASSERT_TRUE(runUntil([&] { return server.requestsFor("selectExpressList").size() == asked + 2; }));
      EXPECT_FALSE(view->closed());
      view->delPanel();
    } else {
      EXPECT_TRUE(view->closed());
      EXPECT_EQ(athletics.last(), c.next);
    }
    // Whether the view closed itself or was closed here, its row's callback is gone and the
    // stamina one remains.
    EXPECT_EQ(clock.numFunctions(), clockBefore + 1);
    const int before = stamina;
    oneSecond();
    EXPECT_EQ(stamina, before + 1) << "the other countdowns keep ticking";
    root->removeChild(view);
  }
  // The callback captures a local by reference, so it has to be removed before the test returns.
  clock.delFunction(&key);
}

}  // namespace
}  // namespace dorvane
