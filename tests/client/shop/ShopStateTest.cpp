// The goods lists and the counts the shop keeps on them, and the price and money test the screens
// apply before a draw or a purchase.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/vo/object/GoodsObject.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Checks the goods records, the counts laid on them and the money test through the proxies alone;
// no screen opens and no request is sent. A list is built when its type is first asked for, and an
// id is found only in lists that exist, so the tests build what they read or rely on a ShopProxy
// call that does. Records are shared, so a count set through ShopProxy shows on the pointer
// GoodsProxy hands out. Both proxies are singletons, and the fixture reloads the goods table
// around its tests to keep counts from leaking.
class ShopState : public ShopFixture {};

TEST(GoodsPrice, IsTheProductRoundedUpAsTheServerChargesIt) {
  struct Case {
    int price;
    const char* discountAttribute;
    std::int64_t paid;
  };
  // The floating-point residue is part of the expected price: 300 at 7 % comes out just above 21
  // and rounds up to 22. Working in whole numbers would give 300 * 7 / 100 = 21 and disagree with
  // the charge.
  const Case cases[] = {
      {300, "7", 22},       // 21.000000000000004
      {100, "7", 8},        // 7.000000000000001
      {99, "80", 80},       // 79.2
      {10000, "80", 8000},  // exact
      {10001, "50", 5001},
      {1000, "90", 900},
      {500, nullptr, 0},    // no discount attribute
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    auto row = doc.append_child("goods");
    row.append_attribute("price") = c.price;
    // Leaving the attribute out is a case of its own: the discount then counts as zero, so 500
    // costs nothing instead of the full price.
    if (c.discountAttribute) row.append_attribute("discount") = c.discountAttribute;
    EXPECT_EQ(GoodsObject::fromRow(row)->effectivePrice(), c.paid) << c.price << " at " << (c.discountAttribute ? c.discountAttribute : "none");
  }
}

TEST_F(ShopState, ListsHoldTheOnSaleRowsOfTheirTypeAndShareTheirRecords) {
  auto& proxy = GoodsProxy::getInstance();
  EXPECT_FALSE(proxy.getGoods(930001)) << "no list built yet";
  const auto* draws = proxy.getCardType();
  ASSERT_TRUE(draws);
  ASSERT_EQ(draws->size(), 3u) << "the stopped draw (state 0) is not listed";
  EXPECT_EQ((*draws)[0]->goodsId, 930001);
  EXPECT_DOUBLE_EQ((*draws)[0]->discount, 0.8);
  EXPECT_EQ(proxy.getGoods(930001), (*draws)[0]);
  EXPECT_EQ(proxy.getCardType(), draws) << "the list is built once";
  EXPECT_FALSE(proxy.getGoods(910101)) << "the items tab was not built";
  ASSERT_TRUE(proxy.getShopType());
  EXPECT_GE(proxy.getShopType()->size(), 2u);
  for (int type = 1; type <= GoodsProxy::kTypes; ++type) {
    ASSERT_TRUE(proxy.getType(type)) << type;
    for (const auto& g : *proxy.getType(type)) EXPECT_EQ(g->goodsType, type);
  }
  // A new table discards the lists built from the old one; otherwise getCardType would still
  // return the three draws here.
  proxy.setGoodsList(nullptr);
  EXPECT_FALSE(proxy.getCardType()) << "no table, no list";
}

TEST(GoodsText, FreeDrawTextTakesTheFirstMarksOnly) {
  GoodsObject g;
  g.freeNum = 2;
  EXPECT_EQ(GoodsProxy::getFreeNum("每天登陆###免费抽取&#&次", g), "每天登陆\n免费抽取2次");
  // One replacement per mark: the first ### becomes a line break and the first &#& the count 2,
  // while the second of each stays in the text.
  EXPECT_EQ(GoodsProxy::getFreeNum("a###b###c&#&&#&", g), "a\nb###c2&#&");
  EXPECT_EQ(GoodsProxy::getFreeNum("plain", g), "plain");
}

TEST_F(ShopState, ServerCountsLandOnTheRecordsOfBuiltListsOnly) {
  auto& shop = ShopProxy::getInstance();
  shop.setShopList({{"1", {{{"goodsId", 930001}, {"freeNum", 2}}, {{"goodsId", 999999}, {"freeNum", 5}}}},
                    {"2", {{{"goodsId", 940001}, {"freeNum", 1}}}},
                    {"3", {{{"goodsId", 960001}, {"freeNum", 9}}}}});
  EXPECT_EQ(GoodsProxy::getInstance().getGoods(930001)->freeNum, 2);
  EXPECT_EQ(GoodsProxy::getInstance().getGoods(940001)->freeNum, 1);
  // Purchases: the gift packs are listed first; the items tab only when it was built before.
  shop.setShopItem({{"960001", 1}, {"910102", 0}});
  EXPECT_EQ(GoodsProxy::getInstance().getGoods(960001)->buyNum, 1);
  EXPECT_FALSE(GoodsProxy::getInstance().getGoods(910102));
  GoodsProxy::getInstance().getShopType();
  shop.setShopItem({{"910102", 0}});
  EXPECT_EQ(GoodsProxy::getInstance().getGoods(910102)->buyNum, 0) << "a count of 0 is taken as sent";
}

TEST_F(ShopState, APurchaseOrDrawTakesOneOffAndNeverGoesBelowItsFloor) {
  auto& shop = ShopProxy::getInstance();
  // Builds the list that holds both packs; without it getGoods returns an empty pointer and the
  // writes below would crash.
  GoodsProxy::getInstance().getItemType();
  auto pack = GoodsProxy::getInstance().getGoods(960001);
  auto unlimited = GoodsProxy::getInstance().getGoods(960002);
  pack->buyNum = 1;
  unlimited->buyNum = -1;
  shop.addBuyNum(960001);
  shop.addBuyNum(960001);
  shop.addBuyNum(960002);
  shop.addBuyNum(123);
  EXPECT_EQ(pack->buyNum, 0);
  EXPECT_EQ(unlimited->buyNum, -1);

  auto draw = goods(930001);
  auto equipDraw = goods(940001);
  draw->freeNum = 1;
  equipDraw->freeNum = 0;
  shop.addCard(930001);
  shop.addCard(930001);
  shop.addCard(940001);
  EXPECT_EQ(draw->freeNum, 0);
  EXPECT_EQ(equipDraw->freeNum, 0);
}

TEST_F(ShopState, TheMoneyTestComparesTheDiscountedPriceInTheGoodsCurrency) {
  // 930001: price 10000 at 80 %, paid in silver.
  auto draw = goods(930001);
  draw->freeNum = 0;
  // 10000 at 80 % is 8000, so 7999 is one short. The returned user is the object the model holds,
  // so later edits to it reach canPay directly.
  auto user = shopPlayer(0, 7999);
  EXPECT_FALSE(ShopProxy::canPay(*draw, true));
  ASSERT_EQ(prompts.texts().size(), 1u);
  EXPECT_EQ(prompts.texts().back(), "您的银币不足");
  user->money2 = 8000;
  EXPECT_TRUE(ShopProxy::canPay(*draw, true));
  // With free draws left the draw goes at any balance; a limited offer always tests.
  draw->freeNum = 1;
  user->money2 = 0;
  EXPECT_TRUE(ShopProxy::canPay(*draw, true));
  EXPECT_FALSE(ShopProxy::canPay(*draw, false));

  // A pack paid in ingots: the recharge prompt.
  auto pack = goods(960002);  // 300 at 7 %: 22 ingots
  // The raw product is barely over 21, so a balance of 21 is refused only because the price is
  // rounded up to 22.
  user->money1 = 21;
  EXPECT_FALSE(ShopProxy::canPay(*pack));
  EXPECT_EQ(prompts.texts().back(), "您的元宝不足，是否立即充值？");
  user->money1 = 22;
  EXPECT_TRUE(ShopProxy::canPay(*pack));
  // Points goods refuse in silence.
  auto points = goods(980001);
  const auto before = prompts.texts().size();
  user->money4 = 0;
  EXPECT_FALSE(ShopProxy::canPay(*points));
  EXPECT_EQ(prompts.texts().size(), before);
}

}  // namespace
}  // namespace dorvane
