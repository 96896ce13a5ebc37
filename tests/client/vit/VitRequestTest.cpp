// The stamina requests against the in-process test server: what they send, and that their
// outcome reaches the player record and the stamina count through the update block.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "application/controller/result/UserAreaController.h"
#include "application/controller/result/UserLoginController.h"
#include "application/model/VitProxy.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

class VitRequests : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    std::make_shared<UserLoginController>()->start(Payload(json{{"name", "tester01"}, {"pwd", "secret01"}}));
    ASSERT_TRUE(runUntilIdle());
    GameConfig::getInstance().areaid = 8001;
    std::make_shared<UserAreaController>()->start(Payload(json{{"accId", 1001}, {"serverId", 8001}}));
    ASSERT_TRUE(runUntilIdle());
    NoticeManager::getInstance().show(false);
    ASSERT_FALSE(GameConfig::getInstance().tid.empty());
  }
  void TearDown() override {
    VitProxy::getInstance().dispose();
    AccountTest::TearDown();
  }
  static UserObject& user() { return *AppModelList::getInstance().cdataModel().userObject; }
};

TEST_F(VitRequests, APurchaseSendsOnlyThePlayerAndTheTokenAndBringsTheNewStamina) {
  EXPECT_EQ(user().currVit, 24);
  const int initsBefore = VitProxy::getInstance().initCalls();
  VitProxy::getInstance().sendBuyVit();
  ASSERT_TRUE(runUntilIdle());
  json body = lastBody("buyVit");
  EXPECT_EQ(body["uid"], 80011);
  EXPECT_EQ(body["tid"], GameConfig::getInstance().tid);
  body.erase("uid"), body.erase("tid"), body.erase("key");
  EXPECT_TRUE(body.empty()) << body.dump();
  EXPECT_EQ(user().currVit, 44) << "24 and the shipped vitBuyAdd 20";
  EXPECT_EQ(user().money1, 280);
  EXPECT_EQ(user().buyVitNum, 1);
  // The player record restarts the count.
  EXPECT_EQ(VitProxy::getInstance().initCalls(), initsBefore + 1);
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(VitRequests, ARefreshAskedWhileThePlayersRequestRunsWaitsForIt) {
  server.setTime(1700020800 + 1800);  // 12:30 in the server's zone
  server.setNextNoAnswer("buyVit");
  VitProxy::getInstance().sendBuyVit();
  ASSERT_TRUE(runUntil([&] { return server.heldCount() == 1; }));
  VitProxy::getInstance().sendSeLVit();
  driver.runFrames(5);
  EXPECT_EQ(server.requestCount("selVit"), 0u);
  server.releaseHeld();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("selVit") == 1 && idle(); }));
  json body = lastBody("selVit");
  EXPECT_EQ(body["uid"], 80011);
  EXPECT_EQ(body.size(), 3u);
  // Neither was refused with the busy prompt; the meal filled stamina up to the maximum.
  EXPECT_TRUE(prompts.entries.empty());
  EXPECT_EQ(user().currVit, 44) << "24 and the shipped vitBuyAdd 20";
}

TEST_F(VitRequests, TheCountWaitsOnTheEnteredAreasStaminaInterval) {
  // A fresh start: no area's rules are current when the player record arrives.
  GameConfig::getInstance().initSystemInfo.reset();
  VitProxy::getInstance().dispose();
  std::make_shared<UserAreaController>()->start(Payload(json{{"accId", 1001}, {"serverId", 8001}}));
  ASSERT_TRUE(runUntilIdle());
  NoticeManager::getInstance().show(false);
  // The fixture role has run 200 s of the area's 600 s interval.
  EXPECT_EQ(VitProxy::getInstance().slotWaitSeconds(), 400.0);
  EXPECT_EQ(VitProxy::getInstance().pendingWaits(), 1u);
}

TEST_F(VitRequests, ARefusedPurchaseTakesTheDefaultRoute) {
  server.setNextAnswer("buyVit", {{"result", 700006}, {"data", json::object()}});
  VitProxy::getInstance().sendBuyVit();
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(prompts.texts(), std::vector<std::string>{"背包已满，奖励放于礼包奖励中"});
}

}  // namespace
}  // namespace dorvane
