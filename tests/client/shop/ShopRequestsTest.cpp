// The three shop requests against the local test server in-process: the shop's entry fetches the
// counts once per login and again after a failure, a draw sends its goods as "goodId" and opens the
// draw result, a purchase takes a count off; the server draws repeatably under its seed and
// charges each goods in its own currency.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/ShopProxy.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Calls ShopProxy directly, with no shop screen built, and checks both ends of each request. A
// test starts a call, turns the loop with runUntil until a signal, callback, prompt or server
// count shows progress, then reads the recorded request, the goods record and the player's
// balance. Entering the shop is seen through the scenes signal, a draw's result through the shop
// view signal. Client and server keep their own counts, so a test that sets a goods record changes
// the client's side alone.
class ShopRequests : public ShopFixture {
 protected:
  // Both recorders are built with the fixture, before the test body, so a dispatch from the very
  // first call is caught.
  Routed scenes{GameSignals::scenesViewSignal};
  Routed shopViews{GameSignals::shopViewSignal};
};

TEST_F(ShopRequests, TheFirstEntryFetchesTheCountsAndALaterOneOpensAtOnce) {
  int back = 0;
  auto& shop = ShopProxy::getInstance();
  shop.sendShopItem([&] { ++back; });
  EXPECT_TRUE(scenes.seen.empty()) << "the shop waits for the counts";
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  EXPECT_EQ(server.requestCount("getDrawGoods"), 1u);
  EXPECT_TRUE(shop.isGood);
  EXPECT_EQ(scenes.last(), "scenes_shop_view");
  // The scene's payload nests a second one, which names the view to open and carries the caller's
  // return function. Calling that function here raises back from 0 to 1, which shows it was passed
  // on and not run early.
  const Payload* data = scenes.seen.back().get<Payload>("data");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->name(), "shop_list_view");
  ASSERT_TRUE(data->fn<void()>("returnFun"));
  data->fn<void()>("returnFun")();
  EXPECT_EQ(back, 1);
  // The fixture's counts: two free silver draws, one new-player pack.
  EXPECT_EQ(goods(930001)->freeNum, 2);
  EXPECT_EQ(goods(960001)->buyNum, 1);

  // A null return function is accepted. The second scene is expected with no wait in between, so
  // the dispatch has to happen inside the call.
  shop.sendShopItem(nullptr);
  EXPECT_EQ(scenes.seen.size(), 2u) << "opened without a request";
  // Gives a stray request time to reach the server; without it the unchanged count would prove
  // little.
  runUntilIdle();
  EXPECT_EQ(server.requestCount("getDrawGoods"), 1u);

  // Logout forgets the fetch.
  AppModelList::getInstance().cdataModel().bowOut();
  EXPECT_FALSE(shop.isGood);
}

TEST_F(ShopRequests, AFailedFetchIsAskedAgainAtTheNextEntry) {
  auto& shop = ShopProxy::getInstance();
  server.setNextAnswer("getDrawGoods", {{"result", 600001}, {"data", json::object()}});
  shop.sendShopItem(nullptr);
  // The request count rises when the server receives the call, before the client has handled the
  // reply, so the prompt is waited for too.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("getDrawGoods") == 1 && !prompts.entries.empty(); }));
  EXPECT_FALSE(shop.isGood);
  EXPECT_TRUE(scenes.seen.empty()) << "the shop does not open";
  EXPECT_FALSE(prompts.entries.empty()) << "the error is shown";

  shop.sendShopItem(nullptr);
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  // The prepared error served one request; isGood stayed false, so this entry fetched again and
  // got a normal answer.
  EXPECT_EQ(server.requestCount("getDrawGoods"), 2u);
}

TEST_F(ShopRequests, ASecondTapWhileTheFetchIsInFlightGetsTheBusyPrompt) {
  auto& shop = ShopProxy::getInstance();
  // Holding the reply keeps the first fetch open for as long as the test needs, so the second tap
  // is sure to fall inside it.
  server.setNextNoAnswer("getDrawGoods");
  shop.sendShopItem(nullptr);
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  shop.sendShopItem(nullptr);
  ASSERT_FALSE(prompts.texts().empty());
  EXPECT_EQ(prompts.texts().back(), kBusyText);
  server.releaseHeld();
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  // One scene for two taps: the busy tap was dropped, not queued behind the first.
  EXPECT_EQ(scenes.seen.size(), 1u);
}

TEST_F(ShopRequests, ADrawSendsItsGoodsAsGoodIdAndOpensTheDrawResult) {
  goods(930001)->freeNum = 2;
  // The arguments are the goods id, the number, the type and the name of the asking view. The
  // first two go into the request; type and name come back in the data sent with the result view.
  ShopProxy::getInstance().sendChou(930001, 1, 0, "shop_list_view");
  ASSERT_TRUE(runUntil([&] { return !shopViews.seen.empty(); }));
  const auto sent = server.requestsFor("drawGoods");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body["goodId"], 930001);
  EXPECT_EQ(sent[0].body["num"], 1);
  EXPECT_FALSE(sent[0].body.contains("goodsId"));
  EXPECT_EQ(sent[0].body["key"].get<std::string>().size(), 32u);

  EXPECT_EQ(shopViews.last(), "shop_chou_view");
  const json data = shopViews.lastData();
  EXPECT_EQ(data["goodId"], 930001);
  EXPECT_EQ(data["type"], 0);
  EXPECT_EQ(data["name"], "shop_list_view");
  ASSERT_TRUE(data["drawCard"].is_array());
  EXPECT_EQ(data["drawCard"].size(), 1u);
  EXPECT_EQ(goods(930001)->freeNum, 1) << "a shop draw spends a free draw";
  const auto& model = AppModelList::getInstance().cdataModel();
  EXPECT_EQ(model.userObject->money2, 250000) << "a free draw costs nothing";

  // An offer draw keeps the free counts and hands its reply to the caller.
  json offer;
  // With a callback the reply goes to the caller and no result view is dispatched, so shopViews
  // stays at one entry. The type is 1 here, against 0 for the shop draw above.
  ShopProxy::getInstance().sendChou(950001, 1, 1, "smoke_list_view", [&](const json& d) { offer = d; });
  ASSERT_TRUE(runUntil([&] { return offer.is_object(); }));
  EXPECT_EQ(offer["type"], 1);
  EXPECT_EQ(model.userObject->money1, 4800) << "200 ingots for the card offer";
  EXPECT_EQ(goods(930001)->freeNum, 1);
  EXPECT_EQ(shopViews.seen.size(), 1u);
}

TEST_F(ShopRequests, TheSameSeedDrawsTheSameTenIds) {
  auto drawTen = [&] {
    json reply;
    ShopProxy::getInstance().sendChou(930003, 1, 0, "shop_list_view", [&](const json& d) { reply = d; });
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a lambda that returns a
    // value.
    EXPECT_TRUE(runUntil([&] { return reply.is_object(); }));
    return reply;
  };
  server.withState([](testserver::GameState& s) { s.setSeed(7); });
  const json first = drawTen();
  // Seeded again because the first draw moved the generator on; the second draw would otherwise
  // continue the sequence.
  server.withState([](testserver::GameState& s) { s.setSeed(7); });
  const json second = drawTen();
  ASSERT_EQ(first["drawCard"].size(), 10u);
  EXPECT_EQ(first["drawCard"], second["drawCard"]);
  // 2580 ingots at 90 %, twice.
  EXPECT_EQ(AppModelList::getInstance().cdataModel().userObject->money1, 5000 - 2 * 2322);
}

TEST_F(ShopRequests, APurchaseTakesACountOffAndTheServerRefusesTheSoldOutPack) {
  auto pack = goods(960001);
  pack->buyNum = 1;
  int done = 0;
  ShopProxy::getInstance().sendBuyItem(960001, [&] { ++done; });
  ASSERT_TRUE(runUntil([&] { return done == 1; }));
  EXPECT_EQ(pack->buyNum, 0);
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // 100 ingots at 50 %; the pack holds 50000 silver.
  EXPECT_EQ(user->money1, 4950);
  EXPECT_EQ(user->money2, 300000);

  // The client's count is already 0, yet the request still goes out; the refusal shown below comes
  // from the server's own count.
  ShopProxy::getInstance().sendBuyItem(960001, [&] { ++done; });
  ASSERT_TRUE(runUntil([&] { return !prompts.entries.empty(); }));
  EXPECT_EQ(done, 1) << "a refused purchase does not complete";
  EXPECT_EQ(prompts.texts().back(), "该商品已售完");
  EXPECT_EQ(user->money1, 4950);
}

}  // namespace
}  // namespace dorvane
