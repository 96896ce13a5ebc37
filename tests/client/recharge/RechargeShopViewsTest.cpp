// The shop scene's recharge-side sub-views as the player sees them: the two limited offers, the
// draw count popup, the card and equipment purchase list, the fragment screen and the recharge
// welfare list.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "application/controller/resources/TableKeeper.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/RechangeFareProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/rechange/RechangeFareListPopuoView.h"
#include "application/view/ui/components/shop/CardOrEquipListItemClass.h"
#include "application/view/ui/components/shop/CardOrEquipListPopuoView.h"
#include "application/view/ui/components/shop/QuackPopuoView.h"
#include "application/view/ui/components/shop/ShopSelectPopuoView.h"
#include "application/view/ui/components/smoke/SmokeEquipListPopuoView.h"
#include "application/view/ui/components/smoke/SmokeListPopuoView.h"
#include "application/view/ui/components/vip/VipPreviewListPopuoView.h"
#include "application/view/ui/components/vip/VipViewPopuoView.h"
#include "tests/client/recharge/RechargeTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Each test builds one sub-view directly, without a scene manager, and reads its controls by panel
// path through the driver. Taps and draws are then followed outward: to the prompts, to the
// requests the in-process server received, and to the views routed over the signals. Player and
// goods objects are edited in place, so a test sets them before the step that reads them.
class RechargeShopViews : public RechargeFixture {
 protected:
  // CommonButtonView is a singleton holding the side buttons of whichever view was last shown. It
  // is emptied and detached before the base fixture goes down, or the next test would start with
  // those buttons.
  void TearDown() override {
    CommonButtonView::getInstance()->delSprite();
    CommonButtonView::getInstance()->removeFromParent(false);
    RechargeFixture::TearDown();
  }
  // The view goes under the host first and initCommon is called by hand afterwards, since no
  // manager drives it here. The mediator is an empty weak pointer, so a view shown this way has to
  // work without one.
  template <typename View>
  std::shared_ptr<View> show(Payload args = {}) {
    auto view = std::make_shared<View>("ShopSceneManager", std::weak_ptr<BaseMediator>(), args);
    host->addChild(view);
    view->initCommon();
    return view;
  }
  static std::string textOf(const TTextPtr& t) { return t ? t->text() : "<none>"; }
  std::string textAt(const std::string& path) const { return textOf(driver.findAs<TText>(path)); }

  // This initializer runs while the fixture is constructed, before SetUp, so root has to exist
  // once the base class is constructed.
  std::shared_ptr<engine::Sprite> host = [this] {
    auto s = engine::Sprite::create();
    root->addChild(s);
    return s;
  }();
  // Records what is sent on the shop view signal. The recharge fixture's popups member does the
  // same for the popup signal, and which of the two receives a change is part of what the tests
  // check.
  Routed shopViews{GameSignals::shopViewSignal};
};

TEST_F(RechargeShopViews, AnOfferShowsItsPricesAndWindowAndReportsTheShopTutorialEachTime) {
  pugi::xml_document steps;
  steps.load_string(R"(<step><action name="WaitEventAction" value="tutorial3" node="1"/>)"
                    R"(<action name="WaitEventAction" value="tutorial3" node="3"/></step>)");
  // The entries hold pugixml node handles, not copies, so the document they point into has to stay
  // alive while the view reports its steps.
  std::vector<TutorialEventManager::ActionEntry> entries;
  for (auto a : steps.child("step").children("action")) entries.push_back({"WaitEventAction", a});
  // The step id lives in a singleton, so it is zeroed first; otherwise a 3 left from before would
  // satisfy the check below.
  TutorialProxy::getInstance().newbieSID = 0;
  TutorialEventManager::getInstance().getActionFun(entries);

  // The edits come before show because the view writes its price texts while it is set up. 99 at
  // 0.85 is 84.15, which tells rounding up (85) from rounding to nearest (84).
  auto offer = goods(950001);
  offer->price = 99;
  offer->discount = 0.85;
  goods(950003)->price = 12345;
  auto view = show<SmokeListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(TutorialProxy::getInstance().newbieSID, 3) << "both steps reported, in order";
  EXPECT_EQ(textAt("smoke_panel/down_panel/old1_txt"), "99");
  EXPECT_EQ(textAt("smoke_panel/down_panel/new1_txt"), "85") << "84.15 rounded up";
  EXPECT_EQ(textAt("smoke_panel/down_panel/old3_txt"), "12345") << "prices without separators";
  // The text numbers run opposite to the player's fields: money1_txt shows silver, which is money2
  // on the user, and money2_txt shows ingots, which is money1.
  EXPECT_EQ(textAt("smoke_panel/info_panel/money1_txt"), "250,000") << "money with separators";
  EXPECT_EQ(textAt("smoke_panel/info_panel/money2_txt"), "5,000");
  EXPECT_FALSE(textAt("smoke_panel/info_panel/start_txt").empty());
  EXPECT_NE(textAt("smoke_panel/info_panel/start_txt").find("年"), std::string::npos);

  // The card on sale stands below the money, the prices below the cards, the gaps equal.
  auto info = driver.find("smoke_panel/info_panel");
  auto cards = driver.find("smoke_panel/card_panel");
  auto down = driver.find("smoke_panel/down_panel");
  ASSERT_TRUE(info && cards && down);
  EXPECT_LT(info->y(), cards->y());
  EXPECT_LT(cards->y(), down->y());
}

TEST_F(RechargeShopViews, OfferDrawsTestTheirOwnCurrencyAndSpendNoFreeDraw) {
  // The card offer tests ingots whatever the goods' currency.
  auto card = goods(950002);  // 500 at 80 %: 400
  // The currency is switched and silver is plentiful while ingots stand at 399, one short of 400.
  // Only a test against ingots can refuse this draw.
  card->priceType = 2;
  shopPlayer(399, 999999);
  auto smoke = show<SmokeListPopuoView>();
  // The argument is the position in the offer counted from 0, so 1 means goods 950002.
  smoke->drawGoods(1);
  ASSERT_EQ(prompts.texts().size(), 1u);
  EXPECT_EQ(prompts.texts()[0], "您的元宝不足，是否立即充值？");
  smoke->delPanel();
  smoke->removeFromParent(true);

  // The equipment offer draws a silver goods on silver, however few ingots.
  auto equip = goods(940001);  // 20000 silver
  equip->freeNum = 2;
  auto user = shopPlayer(0, 20000);
  // The server keeps its own record of the veteran, apart from the client's user object, so both
  // are given the same balance. With no ingots on either side the draw can only be paid in silver.
  server.withState([](testserver::GameState& s) {
    auto& u = s.playerData(*s.findRole(kVeteranAcc, kVeteranServer))["user"];
    u["money1"] = 0;
    u["money2"] = 20000;
  });
  auto view = show<SmokeEquipListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  // The balance is changed after the view is built, so the draw has to read it at the moment of
  // the call. 19999 is refused and 20000, exactly the price, goes through.
  user->money2 = 19999;
  view->drawGoods(0);
  EXPECT_EQ(prompts.texts().back(), "您的银币不足");
  user->money2 = 20000;
  view->drawGoods(0);
  // The wait is for the view change, and exactly one request must have arrived by then: the
  // refused try at 19999 sent none.
  ASSERT_TRUE(runUntil([&] { return !shopViews.seen.empty(); }));
  const auto sent = server.requestsFor("drawGoods");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["goodId"], 940001);
  EXPECT_EQ(sent[0].body["num"], 1);
  EXPECT_EQ(shopViews.last(), "shop_chou_view");
  EXPECT_EQ(equip->freeNum, 2) << "an offer draw spends no free draw";
}

TEST_F(RechargeShopViews, TheDrawCountPopupTestsIngotsAgainstEachPrice) {
  // 930002: 280 for one, 2520 for ten, whatever the discount.
  auto g = goods(930002);
  // 1000 ingots lie between the two prices, so the same balance must refuse ten draws at 2520 and
  // allow one at 280.
  auto user = shopPlayer(1000, 0);
  auto popup = show<ShopSelectPopuoView>(Payload().withAny("goods", g).with("panelName", "shopSelect_panel"));
  driver.runFrames(20);
  ASSERT_TRUE(popup->missingControls().empty()) << popup->missingControls().front();
  EXPECT_EQ(textAt("shopSelect_panel/price_txt"), std::to_string(g->price));
  EXPECT_EQ(textAt("shopSelect_panel/priceTen_txt"), "2,520");
  ASSERT_TRUE(driver.tap("shopSelect_panel/ten_btn"));
  EXPECT_EQ(prompts.texts().back(), "您的元宝不足，是否立即充值？");
  // These frames give a request sent by mistake time to reach the server before the count is
  // checked.
  driver.runFrames(30);
  EXPECT_EQ(server.requestCount("drawGoods"), 0u);
  ASSERT_TRUE(driver.tap("shopSelect_panel/one_btn"));
  ASSERT_TRUE(runUntil([&] { return server.requestCount("drawGoods") == 1; }));
  EXPECT_EQ(server.requestsFor("drawGoods")[0].body["num"], 1);
  // The first draw is allowed to finish before the balance is overwritten, so that nothing still
  // under way from it meets the new value.
  runUntilIdle();

  // Ingots exactly at the ten-draw price send ten.
  user->money1 = g->priceTen;
  popup->draw(10);
  ASSERT_TRUE(runUntil([&] { return server.requestCount("drawGoods") == 2; }));
  EXPECT_EQ(server.requestsFor("drawGoods")[1].body["num"], 10);
  runUntilIdle();
  // The test's own pointer keeps the popup alive after it leaves its host, which is why its state
  // can still be read below.
  popup->close();
  driver.runFrames(30);
  EXPECT_TRUE(popup->closed());
  EXPECT_FALSE(popup->parent()) << "off its host";
}

TEST_F(RechargeShopViews, ThePurchaseListShowsItsRowsAndBuysItsGoodsFromTheSideButton) {
  // These pieces only fill the rows. What is bought is the goods id passed beside them, so the
  // request further down carries 940002 and neither equipment id.
  auto equips = std::vector<EquipPtr>{EquipProxy::getInstance().getEquip(201001),
                                      EquipProxy::getInstance().getEquip(211104)};
  ASSERT_TRUE(equips[0] && equips[1]);
  // The star pictures come from the store the game draws from.
  addBuiltAtlas(GameConfig::getInstance().assetManager(), "commonUi");
  auto view = show<CardOrEquipListPopuoView>(Payload().with("goodsId", 940002).withAny("collectionArr", equips));
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(textAt("buyarmedescort_panel/info_panel/money3_txt"), "0");
  auto& list = *view->list()->listPanel;
  ASSERT_EQ(list.numItems(), 2);
  for (int i = 0; i < 2; ++i) {
    auto row = std::dynamic_pointer_cast<CardOrEquipListItemClass>(list.rendererFor(i));
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(row->text("name_txt")), equips[i]->equipName);
    EXPECT_EQ(row->stars(), equips[i]->equipRank);
    ASSERT_TRUE(row->head());
    // The same object is compared, not an equal one, so the head must hold the very piece that was
    // passed in.
    EXPECT_EQ(row->head()->equip(), equips[i]) << "the head opens this piece's detail";
  }
  ASSERT_TRUE(view->buyButton() && view->returnButton());
  // The side buttons hang under the shared CommonButtonView and not under the list, so they are
  // tapped by pointer instead of by a path below the panel.
  EXPECT_EQ(view->buyButton()->parent(), CommonButtonView::getInstance().get());
  ASSERT_TRUE(driver.tap(view->buyButton()));
  ASSERT_TRUE(runUntil([&] { return server.requestCount("buyGoods") == 1; }));
  // The purchase request names its field goodsId, while the draw request above uses goodId; the
  // two keys are not interchangeable.
  EXPECT_EQ(server.requestsFor("buyGoods")[0].body["goodsId"], 940002);
  runUntilIdle();
  ASSERT_TRUE(driver.tap(view->returnButton()));
  EXPECT_EQ(shopViews.last(), "shop_list_view");
}

TEST_F(RechargeShopViews, TheFragmentScreenLightsTheHeldSlotsAndTellsWhereEachComesFrom) {
  // The shipped table, as the start-up hands it over.
  TableKeeper::getInstance().keep(
      "quack", {nullptr, json::parse(readFile(builtAppDir() / "config" / "quack.txt"), nullptr, false)});
  auto user = shopPlayer(0, 0);
  // Entry i belongs to slot i, and a value other than 0 lights it: the 2 at index 1 and the 1 at
  // index 8, with the other seven dark.
  user->chip = "0,2,0,0,0,0,0,0,1";
  int back = 0;
  auto view = show<QuackPopuoView>(Payload().withAny("returnFun", std::function<void()>([&] { ++back; })));
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  ASSERT_EQ(view->slotCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(view->lit(i), i == 1 || i == 8) << i;
  ASSERT_TRUE(ShopProxy::getInstance().quackData()) << "the shipped table";
  // This is the text before a slot is chosen. Slot 0 has a different one, which shows below that 0
  // is a real choice and not the unselected state.
  EXPECT_EQ(view->depict(), "收集9张碎片可兑换一张江湖卡");
  view->showSlot(5);
  EXPECT_EQ(view->depict(), "通过每日副本获得");
  view->showSlot(0);
  EXPECT_EQ(view->depict(), "通过每日接镖获得");
  // The return button does not run the callback itself but passes it on in the routed data. The
  // count is 1 after the call by hand, so the tap cannot have run it.
  ASSERT_TRUE(driver.tap(view->returnButton()));
  ASSERT_EQ(shopViews.last(), "shop_list_view");
  const Payload* data = shopViews.seen.back().get<Payload>("data");
  ASSERT_TRUE(data && data->fn<void()>("returnFun"));
  data->fn<void()>("returnFun")();
  EXPECT_EQ(back, 1) << "the same way back";
  view->delPanel();

  user->chip = "3,1";
  auto few = show<QuackPopuoView>();
  EXPECT_TRUE(few->lit(0) && few->lit(1));
  for (int i = 2; i < 9; ++i) EXPECT_FALSE(few->lit(i)) << "no entry, no fragment: " << i;
}

TEST_F(RechargeShopViews, TheWelfareListWithoutATableShowsTheAmountsAndLeadsToTheRechargeList) {
  // The proxy is a singleton and may still hold a table from another test, so it is cleared
  // explicitly. The view must then open with no rows.
  RechangeFareProxy::getInstance().setRechangeList(nullptr);
  auto user = shopPlayer(5000, 250000);
  user->money3 = 42;
  auto view = show<RechangeFareListPopuoView>();
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(textAt("topupwelfare_panel/info_panel/money1_txt"), "250,000");
  EXPECT_EQ(textAt("topupwelfare_panel/info_panel/money2_txt"), "5,000");
  EXPECT_EQ(textAt("topupwelfare_panel/info_panel/money3_txt"), "42");
  EXPECT_EQ(view->list()->listPanel->numItems(), 0);
  user->money1 = 7;
  // setBound runs the redraw that the view hung on the user, so the new ingots appear without
  // rebuilding the view. delPanel has to take that callback off again, or a later change would
  // call into a closed view.
  user->setBound();
  EXPECT_EQ(textAt("topupwelfare_panel/info_panel/money2_txt"), "7");
  ASSERT_TRUE(driver.tap(view->returnButton()));
  // This way back goes over the popup signal, unlike the return buttons of the shop lists above.
  EXPECT_EQ(popups.last(), "rechange_list_view");
  view->delPanel();
  EXPECT_FALSE(user->reBound) << "its own redraw goes with it";

  // With the shipped table the rows show.
  RechangeFareProxy::getInstance().setRechangeList(shippedTable("payWelfarexml"));
  auto shown = show<RechangeFareListPopuoView>();
  EXPECT_EQ(shown->list()->listPanel->numItems(), 3);
}

}  // namespace
}  // namespace dorvane

namespace dorvane {
namespace {

using namespace dorvane::testing;

// Every screen drawn headless, for a person to look at (kept in DORVANE_SCREENSHOTS when set).
class RechargePictures : public RechargeFixture {
 protected:
  // Without DORVANE_SCREENSHOTS the picture goes to the temporary directory and is deleted after
  // the size check. The process id in its name, as in dorvane-4242-fragments.png, keeps parallel
  // runs from overwriting each other.
  void shot(const std::string& name) {
    driver.runFrames(30);
    const char* keep = std::getenv("DORVANE_SCREENSHOTS");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path();
    const auto file = dir / ((keep ? "" : "dorvane-" + std::to_string(::getpid()) + "-") + name + ".png");
    EXPECT_TRUE(driver.screenshot(file.string())) << name;
    EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
    if (!keep) std::filesystem::remove(file);
  }
  // All screens share one root within a single test, so everything is cleared after each picture
  // or it would show in the next. The singleton is detached before root is emptied, so the
  // emptying does not reach it.
  template <typename View>
  void showShot(const std::string& name, Payload args = {}) {
    auto view = std::make_shared<View>("ShopSceneManager", std::weak_ptr<BaseMediator>(), args);
    root->addChild(view);
    view->initCommon();
    shot(name);
    view->delPanel();
    CommonButtonView::getInstance()->delSprite();
    CommonButtonView::getInstance()->removeFromParent(false);
    root->removeChildren(0, -1, true);
  }
  // Popups take their name and no arguments, and initCommon is not called on them; the frames run
  // inside shot are enough to bring them up.
  template <typename Popup>
  void popupShot(const std::string& name) {
    auto view = std::make_shared<Popup>(name, std::weak_ptr<BaseMediator>());
    root->addChild(view);
    shot(name);
    view->delPanel();
    root->removeChildren(0, -1, true);
  }
};

TEST_F(RechargePictures, EveryScreenIsDrawn) {
  // Everything the screens read is prepared before the first picture. The total of 700 stays below
  // the 1000 of VIP 4, and the chip string lights two fragment slots.
  auto user = shopPlayer(5000, 250000, 3);
  user->money1Sum = 700;
  user->chip = "0,2,0,0,0,0,0,0,1";
  TableKeeper::getInstance().keep(
      "quack", {nullptr, json::parse(readFile(builtAppDir() / "config" / "quack.txt"), nullptr, false)});
  RechangeFareProxy::getInstance().setRechangeList(shippedTable("payWelfarexml"));
  addBuiltAtlas(GameConfig::getInstance().assetManager(), "commonUi");
  popupShot<VipViewPopuoView>("vip-view");
  popupShot<VipPreviewListPopuoView>("vip-preview");
  showShot<SmokeListPopuoView>("smoke-offer");
  showShot<SmokeEquipListPopuoView>("smoke-equip-offer");
  showShot<QuackPopuoView>("fragments");
  showShot<ShopSelectPopuoView>("draw-count", Payload().withAny("goods", goods(930002)));
  showShot<RechangeFareListPopuoView>("welfare-list");
  showShot<CardOrEquipListPopuoView>(
      "purchase-list", Payload().with("goodsId", 940002).withAny("collectionArr", std::vector<EquipPtr>{
                                                                                EquipProxy::getInstance().getEquip(201001),
                                                                                EquipProxy::getInstance().getEquip(211104)}));
}

}  // namespace
}  // namespace dorvane
