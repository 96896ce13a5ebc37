// The two fame requests against the local test server in-process: the claim states of the current
// map open the fame popup with the earned fame passed through, a reached reward is claimed once,
// and the server refuses a reward below its threshold or one claimed already.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/BrightProxy.h"
#include "application/model/FamouProxy.h"
#include "application/model/TollgateProxy.h"
#include "engine/data/Md5.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Drives FamouProxy's two requests through the in-process server and checks the request bodies,
// the stored claim states and what reaches the player. SetUp loads the map, stage and fame tables,
// makes 800001 the current map and gives the server's player six fame on it. One path asks for the
// states and waits for the popup signal; the other claims a reward through claim(), which gathers
// the award text or leaves a prompt behind. Replies are handled while frames run, so the tests
// wait before they read any result.
class FameRequests : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    GameConfig::getInstance().setHttpInterface(
        {{"showPointAward", "showPointAward"}, {"getPointAward", "getPointAward"}});
    BrightProxy::getInstance().setbrightList(shippedTable("mapxml"));
    TollgateProxy::getInstance().settollgateList(shippedTable("pointxml"));
    BrightProxy::getInstance().setOpenBright("800001");
    BrightProxy::getInstance().setMapIdex(0);
    FamouProxy::getInstance().setFamouList(shippedTable("pontAwardxml"));
    // Six stages at one star: the first reward is reached, the second not.
    server.setFixture("stage", {{"points", "810101,1;810102,1;810103,1;810104,1;810105,1;810106,1;810201,3"}});
  }
  // Rebuilds the expected key: the md5 of player id, tid, the request's values and the client key,
  // in this order. Values are joined without a separator, so point 8101 and reward 1 give "81011".
  std::string signed_(const std::string& fields) const {
    return engine::md5Hex(std::to_string(kVeteranId) + GameConfig::getInstance().tid + fields +
                          GameConfig::getInstance().CLIENT_KEY);
  }
  // The index counts from 0 while the reward ids count from 1, so index 0 is reward 1. The row is
  // queried anew on each call because the records are pooled.
  FamouPtr row(int index) { return FamouProxy::getInstance().getFamouArr(800001)[static_cast<std::size_t>(index)]; }
  // The callback runs after a granted claim and appends its award text to awards. The ASSERT
  // inside leaves this helper alone, not the calling test, which therefore checks the outcome
  // itself.
  void claim(int index) {
    Payload p;
    p.withAny("famou", row(index));
    p.withAny("completeFun", std::function<void(const std::vector<std::string>&)>(
                                 [this](const std::vector<std::string>& a) { awards.push_back(a); }));
    FamouProxy::getInstance().sendFamou(p);
    ASSERT_TRUE(runUntilIdle());
  }

  FileRoots roots;
  Routed bright{GameSignals::brightViewSignal};
  std::vector<std::vector<std::string>> awards;
};

TEST_F(FameRequests, TheStatesOfTheCurrentMapOpenTheFamePopup) {
  FamouProxy::getInstance().setState(3, 2);  // a state the reply does not name stays
  FamouProxy::getInstance().sendGetFamouArr(Payload().with("famou", 6));
  ASSERT_TRUE(runUntil([&] { return !bright.seen.empty(); }));

  const json body = server.requestsFor("showPointAward").front().body;
  // The point id comes from the fame rows of the current map, not from the caller's payload.
  EXPECT_EQ(body.value("pointId", 0), 8101);
  EXPECT_FALSE(body.contains("famou")) << "the earned fame stays in the client";
  EXPECT_EQ(body.value("key", ""), signed_("8101"));

  const Payload& opened = bright.seen.back();
  EXPECT_EQ(opened.name(), "bright_famou_scenes_view");
  EXPECT_EQ(opened.value("mapId"), 800001);
  EXPECT_EQ(opened.value("famou"), 6);
  // Six fame meets the first threshold of 6 and misses the second of 12, so reward 1 is reached
  // and reward 2 stays at 0.
  EXPECT_EQ(FamouProxy::getInstance().stateOf(1), FamouProxy::kReached);
  EXPECT_EQ(FamouProxy::getInstance().stateOf(2), 0);
  EXPECT_EQ(FamouProxy::getInstance().stateOf(3), FamouProxy::kClaimed);
}

TEST_F(FameRequests, AReplyWithoutStatesOpensNothing) {
  // A reply that reports success but carries no states: result 0 with an empty data object.
  server.setNextAnswer("showPointAward", {{"result", 0}, {"data", json::object()}});
  FamouProxy::getInstance().sendGetFamouArr(Payload().with("famou", 6));
  // The count alone could rise before the client has dealt with the reply, so the wait also needs
  // the busy flag to be down.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("showPointAward") == 1 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_TRUE(bright.seen.empty());
}

TEST_F(FameRequests, AReachedRewardIsClaimedOnceAndOneBelowItsThresholdIsRefused) {
  claim(0);
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0], (std::vector<std::string>{"0,990001,2000"}));
  EXPECT_EQ(FamouProxy::getInstance().stateOf(1), FamouProxy::kClaimed);
  const json body = server.requestsFor("getPointAward").front().body;
  EXPECT_EQ(body.value("pointAwardId", 0), 1);
  EXPECT_EQ(body.value("key", ""), signed_("81011"));

  for (int index : {0, 1}) {  // claimed already; below its threshold
    // Clearing the log makes the size check below count the refusal of this turn alone.
    prompts.entries.clear();
    claim(index);
    // Still the one award from the first claim: a refusal must not run the completion callback.
    EXPECT_EQ(awards.size(), 1u) << "reward " << index + 1;
    ASSERT_EQ(prompts.entries.size(), 1u);
    EXPECT_EQ(prompts.entries[0].content, index == 0 ? "该奖励已领取" : "名望不足，无法领取");
  }
  EXPECT_EQ(FamouProxy::getInstance().stateOf(2), 0);

  // The server reports the claimed reward as claimed from then on.
  FamouProxy::getInstance().setFamouList(shippedTable("pontAwardxml"));
  FamouProxy::getInstance().sendGetFamouArr(Payload().with("famou", 6));
  ASSERT_TRUE(runUntil([&] { return !bright.seen.empty(); }));
  EXPECT_EQ(FamouProxy::getInstance().stateOf(1), FamouProxy::kClaimed);
}

TEST_F(FameRequests, AMapWithoutFameRowsSendsNothing) {
  // With 800002 at the front of the open maps, the index 0 from SetUp now selects a map that has
  // no fame rows.
  BrightProxy::getInstance().setOpenBright("800002,800001");
  FamouProxy::getInstance().sendGetFamouArr(Payload().with("famou", 0));
  // Frames run first, so that a request sent with a delay would still be counted.
  runUntilIdle();
  EXPECT_EQ(server.requestCount("showPointAward"), 0u);
}

}  // namespace
}  // namespace dorvane
