// The shop's screens as the player sees them: the draw captions and the draw test, the goods tabs
// with their prices and purchases, the draw result's reveal and return, and the contents preview.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/TutorialProxy.h"
#include "application/view/ui/components/shop/ShopChouPopuoView.h"
#include "application/view/ui/components/shop/ShopGiftListPopuoView.h"
#include "application/view/ui/components/shop/ShopItemListPopuoView.h"
#include "application/view/ui/components/shop/ShopListItemClass.h"
#include "application/view/ui/components/shop/ShopListPopuoView.h"
#include "application/view/ui/components/shop/ShopPreviewListItemClass.h"
#include "application/view/ui/components/shop/ShopPreviewListPopuoView.h"
#include "tests/client/shop/ShopTestSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Builds the shop's views straight onto the test root and works them through their own methods,
// with the server answering draws and purchases. Goods records and the player's balance are set
// first, then a view is opened, a draw or purchase is made, and captions, rows, prompts and
// request counts are read. Reveals and closing animations are stepped with seconds, so checks fall
// at known points of the timeline. Views report where to go next through the shop view signal,
// which is recorded and compared by name and data.
constexpr const char* kVipText = "您VIP还没达到3级,充值可以享受更多的VIP服务哟！";

// Holds what the screen tests share: opening the shop at a tab, finding a row by its goods id and
// reading a text that may be absent. The draw result tests build on it.
class ShopScreens : public ShopFixture {
 protected:
  // The index picks the starting tab: 0 for the draws, 1 for the gifts, 2 for the items. The
  // mediator is an empty weak pointer, and controls can be read as soon as the view has been added
  // to the root.
  std::shared_ptr<ShopListPopuoView> openShop(int index = 0) {
    auto view = std::make_shared<ShopListPopuoView>("shop", std::weak_ptr<BaseMediator>(), Payload().with("index", index));
    root->addChild(view);
    return view;
  }
  // The row of the list that shows the goods.
  static std::shared_ptr<ShopListItemClass> rowOf(const ShopGiftListPopuoView& tab, int goodsId) {
    // Null when the list is not built yet or no row shows these goods, so callers wait for
    // loaded() and assert the result before using it.
    if (!tab.list() || !tab.list()->listPanel) return nullptr;
    auto& list = *tab.list()->listPanel;
    for (int i = 0; i < list.numItems(); ++i) {
      auto row = std::dynamic_pointer_cast<ShopListItemClass>(list.rendererFor(i));
      if (row && row->goods() && row->goods()->goodsId == goodsId) return row;
    }
    return nullptr;
  }
  static std::string textOf(const TTextPtr& t) { return t ? t->text() : "<none>"; }

  Routed shopViews{GameSignals::shopViewSignal};
};

TEST_F(ShopScreens, TheDrawTabShowsFreeDrawsOrThePriceAndReportsTheTutorialSteps) {
  // The tutorial waits for the shop's first and then its third step.
  pugi::xml_document steps;
  steps.load_string(R"(<step><action name="WaitEventAction" value="tutorial3" node="1"/>)"
                    R"(<action name="WaitEventAction" value="tutorial3" node="3"/></step>)");
  std::vector<TutorialEventManager::ActionEntry> entries;
  // The entries hold node handles into steps, so the document has to outlive them and is declared
  // first.
  for (auto a : steps.child("step").children("action")) entries.push_back({"WaitEventAction", a});
  TutorialProxy::getInstance().newbieSID = 0;
  // The waits are set up before the shop opens, because opening it is what reports the steps.
  // Starting from 0, newbieSID can reach 3 only if the wait for node 1 is passed first.
  TutorialEventManager::getInstance().getActionFun(entries);

  goods(930001)->freeNum = 2;
  // One caption of each kind: two free draws left give the description, none left gives the price
  // with its currency icon.
  goods(930002)->freeNum = 0;
  auto shop = openShop();
  // The streamed front() is evaluated only when the assertion fails, so it is never called on an
  // empty list.
  ASSERT_TRUE(shop->missingControls().empty()) << shop->missingControls().front();
  EXPECT_EQ(TutorialProxy::getInstance().newbieSID, 3) << "both steps reported, in order";

  const auto& captions = shop->captions();
  EXPECT_EQ(captions[0]->description()->text(), "每天登陆\n免费抽取2次");
  EXPECT_TRUE(captions[0]->description()->visible());
  ASSERT_TRUE(captions[1]->priceText());
  EXPECT_EQ(captions[1]->priceText()->text(), "280") << "the list price";
  EXPECT_TRUE(captions[1]->ingotIcon()->visible());
  EXPECT_FALSE(captions[1]->silverIcon()->visible());
  EXPECT_FALSE(captions[1]->description()->visible());
  // The numbering of the texts is crossed with the record: money1_txt shows silver, kept in
  // money2, and money2_txt shows ingots, kept in money1.
  EXPECT_EQ(textOf(driver.findAs<TText>("shopTwo_panel/info_panel/money1_txt")), "250000") << "silver, without separators";
  EXPECT_EQ(textOf(driver.findAs<TText>("shopTwo_panel/info_panel/money2_txt")), "5000");

  // The money redraw follows the record, and leaves a closed screen alone.
  auto user = AppModelList::getInstance().cdataModel().userObject;
  user->money2 = 12;
  // Writing the field alone redraws nothing here; setBound announces the change. The call after
  // delPanel has no check of its own and passes by not touching the removed screen.
  user->setBound();
  EXPECT_EQ(textOf(driver.findAs<TText>("shopTwo_panel/info_panel/money1_txt")), "12");
  shop->delPanel();
  user->setBound();
}

TEST_F(ShopScreens, ADrawTapTestsTheDiscountedPriceUnlessAFreeDrawIsLeft) {
  // 930001: 10000 silver at 80 %.
  auto draw = goods(930001);
  draw->freeNum = 0;
  // One silver short of the discounted 8000, so the limit is tested exactly and a check against
  // the list price of 10000 would show in the second half.
  auto user = shopPlayer(5000, 7999);
  auto shop = openShop();
  shop->drawGoods(0);
  ASSERT_FALSE(prompts.texts().empty());
  EXPECT_EQ(prompts.texts().back(), "您的银币不足");
  // Frames are run before counting, so a request sent despite the prompt would have time to
  // arrive.
  driver.runFrames(30);
  EXPECT_EQ(server.requestCount("drawGoods"), 0u);

  // The server charges from its own record, so its balance is raised along with the client's. Its
  // free count is set to 0 as well, otherwise the draw would be free and the balance would not
  // fall to 0.
  server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(kVeteranAcc, kVeteranServer))["user"]["money2"] = 8000;
    // The server's count too: no free draw left today.
    s.scratch(kVeteranId, "shop") = {{"freeNum", {{"930001", 0}}}, {"buyNum", json::object()}};
  });
  user->money2 = 8000;
  shop->drawGoods(0);
  ASSERT_TRUE(runUntil([&] { return !shopViews.seen.empty(); }));
  const auto sent = server.requestsFor("drawGoods");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["goodId"], 930001);
  EXPECT_EQ(sent[0].body["num"], 1);
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money2, 0) << "8000 charged";

  // With free draws left, a draw goes at any balance.
  draw->freeNum = 1;
  shop->drawGoods(0);
  ASSERT_TRUE(runUntil([&] { return server.requestCount("drawGoods") == 2; }));
}

TEST_F(ShopScreens, TheGiftTabShowsThePricePaidRefusesBelowTheVipLevelAndMarksTheSoldOutPack) {
  // 5000 ingots, 250000 silver and VIP level 2, one below what the pack asks for.
  shopPlayer(5000, 250000, 2);
  auto shop = openShop();
  shop->selectTab(1);
  ASSERT_TRUE(shop->giftView());
  const auto gift = shop->giftView();
  ASSERT_TRUE(runUntil([&] { return gift->loaded(); }));
  // Selecting the tab again must keep the same view object; a rebuilt one would lose its loaded
  // rows.
  shop->selectTab(1);
  EXPECT_EQ(shop->giftView(), gift) << "built once";
  EXPECT_FALSE(shop->captionStrip()->visible());
  EXPECT_FALSE(shop->cardPanel()->visible());

  // 960002: 300 at 7 % is 21.000000000000004, paid 22; VIP 3 needed.
  auto vipPack = rowOf(*gift, 960002);
  ASSERT_TRUE(vipPack);
  EXPECT_EQ(textOf(vipPack->text("oldSprice_txt")), "300");
  EXPECT_EQ(textOf(vipPack->text("sprice_txt")), "22");
  EXPECT_TRUE(vipPack->isGrey());
  // The refusal is made on the client: the prompt is there right after the call and no request
  // follows.
  vipPack->buy();
  ASSERT_FALSE(prompts.texts().empty());
  EXPECT_EQ(prompts.texts().back(), kVipText);
  driver.runFrames(20);
  EXPECT_EQ(server.requestCount("buyGoods"), 0u);

  // 960001 may be bought once: sold out at once after the purchase.
  auto once = rowOf(*gift, 960001);
  ASSERT_TRUE(once);
  goods(960001)->buyNum = 1;
  // The count was written straight into the record, so the row is told to redraw before its button
  // and mark are read.
  once->commitData();
  EXPECT_TRUE(once->buyButton()->visible());
  EXPECT_FALSE(once->soldOutMark()->visible());
  once->buy();
  // Waits for the record and the mark together, as the row's redraw is a separate step from the
  // count going down.
  ASSERT_TRUE(runUntil([&] { return goods(960001)->buyNum == 0 && once->soldOutMark()->visible(); }));
  EXPECT_FALSE(once->buyButton()->visible());
}

TEST_F(ShopScreens, TheItemsTabListsItsGoodsAndOnlyGreysBelowTheVipLevel) {
  shopPlayer(5000, 250000, 2);
  auto shop = openShop(2);
  ASSERT_TRUE(shop->itemView());
  ASSERT_TRUE(runUntil([&] { return shop->itemView()->loaded(); }));
  // Opening at tab 2 leaves the gift view unbuilt: a tab's view is made when the tab is first
  // selected.
  EXPECT_FALSE(shop->giftView());
  const auto* items = GoodsProxy::getInstance().getShopType();
  ASSERT_TRUE(items);
  EXPECT_EQ(shop->itemView()->list()->listPanel->numItems(), static_cast<int>(items->size()));
  // 910102: VIP 3, five purchases, 20 ingots.
  auto key = rowOf(*shop->itemView(), 910102);
  ASSERT_TRUE(key);
  // One purchase left, so this one takes the count to 0 and would show a sold-out change if the
  // row were redrawn.
  goods(910102)->buyNum = 1;
  key->commitData();
  EXPECT_TRUE(key->isGrey());
  // Same VIP level and requirement as the refused gift pack, but here the grey look is all there
  // is: the request is sent and no VIP prompt appears.
  key->buy();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("buyGoods") == 1 && goods(910102)->buyNum == 0; }));
  driver.runFrames(5);
  EXPECT_TRUE(key->buyButton()->visible()) << "no redraw after an item's purchase";
  for (const auto& text : prompts.texts()) EXPECT_NE(text, kVipText);
}

// Opens the draw result with data of the same shape as the signal carries, so reveals can be
// tested without a request.
class DrawResult : public ShopScreens {
 protected:
  // The key tells the kind of draw: drawCard or drawEquip. It decides which tab the return leads
  // to.
  std::shared_ptr<ShopChouPopuoView> openResult(const json& ids, const char* key = "drawCard") {
    json data = {{"goodId", 930003}, {"type", 0}, {"name", "shop_list_view"}, {key, ids}};
    auto view = std::make_shared<ShopChouPopuoView>("shop", std::weak_ptr<BaseMediator>(), Payload(data));
    root->addChild(view);
    return view;
  }
  // Null when the child at that place is not a card view.
  static std::shared_ptr<ShopOneCardView> item(const ShopChouPopuoView& view, int i) {
    return std::dynamic_pointer_cast<ShopOneCardView>(view.items()->getChildAt(i));
  }
};

TEST_F(DrawResult, TenIdsFillTheGridOneEveryHalfSecondAndReturnWaitsForTheTenth) {
  const json ids = {100101, 100104, 100102, 110101, 110102, 120101, 120102, 100206, 110203, 101005};
  auto view = openResult(ids);
  ASSERT_TRUE(view->missingControls().empty()) << view->missingControls().front();
  EXPECT_EQ(view->count(), 1);
  // The first item is there on opening and nine half-second steps bring the other nine, so the
  // tenth appears at 4.5 s. Return is tried at each step and must do nothing.
  for (int shown = 2; shown <= 10; ++shown) {
    seconds(0.5);
    EXPECT_EQ(view->count(), shown);
    view->returnToShop();
  }
  EXPECT_TRUE(shopViews.seen.empty()) << "return is inert during the reveal";
  EXPECT_FALSE(view->returnAllowed());
  // The tenth item gets its own half second before return is allowed; the extra 0.05 keeps the
  // check off the exact boundary.
  seconds(0.55);
  ASSERT_TRUE(view->returnAllowed());

  // Five columns: the sixth item opens the second row.
  const float s = static_cast<float>(ShopChouPopuoView::kGridScale);
  const float w = ShopOneCardView::kWidth * s, h = ShopOneCardView::kHeight * s;
  auto sixth = item(*view, 5);
  // Positions are item centres: x is gap × (column + 1) + width × (column + 0.5), and y works the
  // same way with the row. Index 5 is column 0, row 1, giving one gap and half a width across, two
  // gaps and one and a half heights down. Index 4 is column 4, hence five gaps and 4.5 widths.
  EXPECT_NEAR(sixth->x(), view->gapX() + w * 0.5f, 0.01);
  EXPECT_NEAR(sixth->y(), view->gapY() * 2 + h * 1.5f, 0.01);
  EXPECT_NEAR(item(*view, 4)->x(), view->gapX() * 5 + w * 4.5f, 0.01);
  EXPECT_NEAR(sixth->scaleX(), s, 1e-4);
  EXPECT_EQ(item(*view, 9)->nameText()->text(), "丐帮帮主");
  EXPECT_EQ(item(*view, 9)->nameText()->color(), 0xFFE60Fu) << "rank 5";

  const auto shot = dorvane::testing::tempShot("dorvane-shop-draw-grid.png");
  EXPECT_TRUE(driver.screenshot(shot.string()));
  if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(shot);

  view->returnToShop();
  ASSERT_EQ(shopViews.seen.size(), 1u);
  EXPECT_EQ(shopViews.last(), "shop_list_view");
  EXPECT_EQ(shopViews.lastData(), json({{"index", 0}})) << "a card reveal returns to the draws tab";
}

TEST_F(DrawResult, OneIdGrowsInTheMiddleAndAnEmptyReplyLetsThePlayerReturnAtOnce) {
  auto view = openResult(json::array({211106}), "drawEquip");
  EXPECT_TRUE(view->returnAllowed()) << "one item: return at once";
  // Long enough for the growth to finish, so the scale can be compared with 1. Return was already
  // allowed before that.
  seconds(0.3);
  auto one = item(*view, 0);
  EXPECT_NEAR(one->scaleX(), 1.0, 1e-4);
  EXPECT_FLOAT_EQ(one->x(), 384);
  EXPECT_FLOAT_EQ(one->y(), 305);
  view->returnToShop();
  EXPECT_EQ(shopViews.lastData(), json({{"index", 1}})) << "after equipment, tab 1";

  // An empty list starts no reveal. If return waited for a last item here, the player would be
  // stuck on the screen.
  auto empty = openResult(json::array());
  EXPECT_TRUE(empty->returnAllowed()) << "nothing drawn, nothing to wait for";
  EXPECT_EQ(empty->items()->numChildren(), 0);
}

TEST_F(DrawResult, DrawAgainMidRevealStartsANewRevealFromTheFirstColumn) {
  goods(930003)->freeNum = 0;
  const json ids = {100101, 100104, 100102, 110101, 110102, 120101, 120102, 100206, 110203, 101005};
  auto view = openResult(ids);
  // Two half-second steps have passed, so the first item plus two more are out and the reveal is
  // still running.
  seconds(1.1);
  ASSERT_EQ(view->count(), 3);
  view->drawAgain();
  // Waiting for the count to drop from 3 to 1 catches the new reveal at its first item; the
  // request count alone rises before the reply is handled.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("drawGoods") == 1 && view->count() == 1; }));
  EXPECT_EQ(view->items()->numChildren(), 1) << "the old items went with the new reply";
  EXPECT_FALSE(view->returnAllowed()) << "blocked until one reveal has ended";
  EXPECT_EQ(view->data()["goodId"], 930003);
  EXPECT_EQ(view->data()["drawCard"].size(), 10u);
  EXPECT_TRUE(shopViews.seen.empty()) << "the reply came back to the screen, not through the signal";
  ASSERT_TRUE(driver.runUntil([&] { return view->returnAllowed(); }, 900, 60.0));
  // Exactly ten: a timer left over from the interrupted reveal would have added items beyond the
  // new set.
  EXPECT_EQ(view->items()->numChildren(), 10);
}

TEST_F(ShopScreens, ThePreviewTitlesThePackCountsPropsInTenThousandsAndHoldsTheBar) {
  auto& bar = BottomManager::getInstance();
  auto preview = std::make_shared<ShopPreviewListPopuoView>(
      "shop", std::weak_ptr<BaseMediator>(), Payload().with("award", "0,990001,50000;1,101005,1;0,990002,100").with("title", "新手礼包"));
  root->addChild(preview);
  ASSERT_TRUE(preview->missingControls().empty()) << preview->missingControls().front();
  EXPECT_EQ(preview->title()->text(), "新手礼包包含以下物品");
  EXPECT_FALSE(bar.touchable());
  auto& list = *preview->list()->listPanel;
  ASSERT_EQ(list.numItems(), 3);
  auto row = [&](int i) { return std::dynamic_pointer_cast<ShopPreviewListItemClass>(list.rendererFor(i)); };
  ASSERT_TRUE(row(0));
  EXPECT_EQ(textOf(row(0)->text("num_txt")), "5万");
  EXPECT_EQ(textOf(row(0)->text("name_txt")), "银币");
  EXPECT_EQ(row(0)->text("name_txt")->textField().color(), 0x00FF00u);
  EXPECT_EQ(textOf(row(1)->text("num_txt")), "1");
  EXPECT_EQ(row(1)->text("name_txt")->textField().color(), 0xFFE60Fu);
  EXPECT_EQ(textOf(row(2)->text("num_txt")), "0.01万");
  EXPECT_EQ(ShopPreviewListItemClass::tenThousands(12500), "1.25万");

  preview->close();
  // The bar is released by the end of the closing animation, not by close() itself, so taps can't
  // reach it while the popup is still on screen.
  EXPECT_FALSE(bar.touchable()) << "until the popup has shrunk";
  seconds(0.3);
  EXPECT_TRUE(preview->closed());
  EXPECT_TRUE(bar.touchable());
}

}  // namespace
}  // namespace dorvane
