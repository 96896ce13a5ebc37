// The story-map requests against the local test server in-process: the map state at the first
// entry (and none at the second, a refusal that shows nothing and asks again), the opening request
// of a stage fight with its backdrop, and the signing of a played turn.

#include <gtest/gtest.h>

#include <string>

#include "application/controller/result/pve/FightFightPveController.h"
#include "application/controller/result/pve/FightInitPVEController.h"
#include "application/model/BrightProxy.h"
#include "application/model/TollgateProxy.h"
#include "engine/data/Md5.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Drives the client's story-map entry, stage fight, played turn and sweep against a test server in
// the same process. Each test scripts the server, starts a request through the client's own
// proxies or controllers, and pumps the loop until an effect shows. It then reads the recorded
// request body and what the client opened. The proxies and the config are singletons that outlive
// a test, so the setup reloads the tables and arms the map fetch each time. The server's answer
// has to be scripted before the request starts, or the request meets another reply.
class StoryMapRequests : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    auto& config = GameConfig::getInstance();
    config.setHttpInterface({{"getMapAndPoint", "getMapAndPoint"}, {"initPve", "initPve"}, {"fightPve", "fightPve"},
                             {"zouBiao", "zouBiao"}});
    BrightProxy::getInstance().connectUpdateHooks();
    BrightProxy::getInstance().setbrightList(shippedTable("mapxml"));
    TollgateProxy::getInstance().settollgateList(shippedTable("pointxml"));
    // While this flag is true an entry asks the server for the map state; after a successful entry
    // the next one opens without asking. The proxy is a singleton, so a test that relies on the
    // first request has to start with it set.
    BrightProxy::getInstance().isTrue = true;
  }
  void TearDown() override {
    BrightProxy::getInstance().isTrue = true;
    ShopFixture::TearDown();
  }
  // The signature is the MD5 of player id, session tid, the request's fields and the client key,
  // joined without separators. The order of the fields therefore matters: stage 810101 with
  // difficulty 1 is passed as 8101011.
  std::string signed_(const std::string& fields) const {
    return engine::md5Hex(std::to_string(kVeteranId) + GameConfig::getInstance().tid + fields +
                          GameConfig::getInstance().CLIENT_KEY);
  }

  FileRoots roots;
  Routed scenes{GameSignals::scenesViewSignal};
};

TEST_F(StoryMapRequests, TheFirstEntryAsksForTheMapStateAndTheSecondOpensAtOnce) {
  server.setFixture("stage", {{"maps", "800003,800001"}, {"points", "810101,2"}});
  auto& bright = BrightProxy::getInstance();
  bright.sendTollgate();
  // The wait is for the scene and not for the request, so the reply has been worked in before the
  // map order and the stars are read.
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  EXPECT_EQ(scenes.last(), "scenes_bright_view");
  ASSERT_EQ(server.requestCount("getMapAndPoint"), 1u);
  const json body = server.requestsFor("getMapAndPoint").front().body;
  EXPECT_EQ(body.value("key", ""), signed_(""));
  EXPECT_EQ(bright.getbrightList()[0]->mapId, 800003);
  EXPECT_EQ(TollgateProxy::getInstance().getTollgate(810101), 2);

  // The bottom bar's map button is the same entry.
  BottomManager::getInstance().setBtnName("scenes_main_view");
  BottomManager::getInstance().touchFun("mianBrightdart_btn");
  EXPECT_EQ(scenes.seen.size(), 2u) << "opened at once";
  // A request sent by the second entry would reach the server only later, so the loop runs dry
  // before the count is compared.
  runUntilIdle();
  EXPECT_EQ(server.requestCount("getMapAndPoint"), 1u) << "the second entry sends nothing";
}

TEST_F(StoryMapRequests, ARefusedMapStateShowsNothingAndTheNextTapAsksAgain) {
  server.setFixture("stage", {{"refuseMaps", 901}});
  auto& bright = BrightProxy::getInstance();
  bright.sendTollgate();
  // The count rises when the request arrives, before its answer is handled. The second condition
  // waits until the client is done with the reply; without it the checks for nothing shown could
  // pass too early.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("getMapAndPoint") == 1 && !GameConfig::getInstance().isRequestServer; }));
  EXPECT_TRUE(prompts.entries.empty()) << "no prompt, not even the re-login one";
  EXPECT_TRUE(scenes.seen.empty());
  EXPECT_TRUE(bright.isTrue);

  server.setFixture("stage", {{"maps", "800001"}});
  BottomManager::getInstance().setBtnName("scenes_main_view");
  BottomManager::getInstance().touchFun("mianBrightdart_btn");
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  EXPECT_EQ(server.requestCount("getMapAndPoint"), 2u);
}

TEST_F(StoryMapRequests, AStageFightOpensWithTheStagesBackdrop) {
  // The test drops its pointer to the controller as soon as start returns, so the handling of the
  // reply cannot depend on the caller keeping it.
  std::make_shared<FightInitPVEController>()->start(Payload(json{{"pid", 810101}, {"plevel", 1}}));
  ASSERT_TRUE(runUntil([&] { return !scenes.seen.empty(); }));
  const json body = server.requestsFor("initPve").front().body;
  EXPECT_EQ(body.value("pointId", 0), 810101);
  EXPECT_EQ(body.value("pointType", 0), 1);
  EXPECT_EQ(body.value("key", ""), signed_("8101011"));
  EXPECT_EQ(scenes.last(), "scenes_fight_view");
  const json reply = scenes.lastData();
  EXPECT_EQ(reply.value("type", 0), 1);
  ASSERT_TRUE(reply["round"].is_array() && !reply["round"].empty());
  // This text comes from the client's stage table and not from the reply: once the table is
  // dropped below, the same stage arrives without b4.
  EXPECT_EQ(reply["round"][0].value("b4", ""), "30001011;30001012");
  EXPECT_EQ(reply["round"][0].value("a1", -1), 0);
  EXPECT_EQ(reply["round"][0]["e2"].size(), 2u) << "the stage's two monsters";

  // A stage the tables lack gets no backdrop (the server still knows it here).
  TollgateProxy::getInstance().settollgateList(nullptr);
  std::make_shared<FightInitPVEController>()->start(Payload(json{{"pid", 810101}, {"plevel", 2}}));
  ASSERT_TRUE(runUntil([&] { return scenes.seen.size() == 2; }));
  EXPECT_FALSE(scenes.lastData()["round"][0].contains("b4"));
}

TEST_F(StoryMapRequests, APlayedTurnCarriesTheListAsJsonAndSignsItPlain) {
  // A reply with a round to play: one without is no answer the battle can use.
  server.setNextAnswer("fightPve", {{"result", 0}, {"data", json::object()}, {"round", json::array({{{"a1", 1}}})}});
  int ended = 0;
  // It starts as true so that the check for false proves the callback delivered its argument.
  bool automatic = true;
  Payload data;
  data.with("biaoshiId", json::array({3, 5})).with("monsterId", 7);
  data.withAny("getFun", std::function<void(bool)>([&](bool a) {
                 ++ended;
                 automatic = a;
               }));
  std::make_shared<FightFightPveController>()->start(data);
  ASSERT_TRUE(runUntil([&] { return ended == 1; }));
  EXPECT_FALSE(automatic);
  const json body = server.requestsFor("fightPve").front().body;
  EXPECT_EQ(body.value("biaoshiId", ""), "[3,5]");
  EXPECT_EQ(body.value("monsterId", 0), 7);
  // The list 3 and 5 travels as the text [3,5] but is signed without brackets, and monster 7
  // follows directly, which gives 3,57.
  EXPECT_EQ(body.value("key", ""), signed_("3,57"));
}

TEST_F(StoryMapRequests, ASweepSendsTheStageTheDifficultyAndTheRuns) {
  server.setNextAnswer("zouBiao", {{"result", 0}, {"data", json::object()}});
  BrightProxy::getInstance().sendWarkDart(Payload(json{{"pid", 810101}, {"plevel", 2}, {"num", 10}}));
  ASSERT_TRUE(runUntil([&] { return server.requestCount("zouBiao") == 1; }));
  const json body = server.requestsFor("zouBiao").front().body;
  EXPECT_EQ(body.value("uid", 0), kVeteranId);
  // Stage 810101, difficulty 2 and 10 runs are joined in that order to 810101210.
  EXPECT_EQ(body.value("key", ""), signed_("810101210"));
}

}  // namespace
}  // namespace dorvane
