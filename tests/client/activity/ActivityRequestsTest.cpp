// The four activity requests against the local test server: what they send, what their replies
// change, and their error routes.

#include <gtest/gtest.h>

#include <string>

#include "application/GameConfig.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "engine/data/Md5.h"
#include "tests/client/activity/ActivityTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using testing::ActivityTest;

// Sends nothing itself: the sign-in in SetUp has already filled the proxies. Day 1 is taken in the
// fixture, so the front pack is day 2.
TEST_F(ActivityTest, TheLoginBringsTheFixturesActivityStatesIntoTheProxies) {
  auto& open = OpenServiceProxy::getInstance();
  EXPECT_EQ(DailyLogProxy::getInstance().getDailyLogList().front()->loginDay, 2);
  EXPECT_TRUE(DailyLogProxy::getInstance().isDaily);
  EXPECT_EQ(open.nextNowPoint(), 3);
  EXPECT_EQ(open.levelArr().front()->level, 10);
  EXPECT_EQ(GameConfig::getInstance().initActivity["3"], 60);
  EXPECT_TRUE(open.getOpenId(1006)->isTrue) << "no prayer yet today";
}

// Follows one claim from request body to proxy state, then repeats it so that the server's record
// of the first claim causes the refusal.
TEST_F(ActivityTest, AClaimSendsTheActivityAndNumberSignedAndItsUpdateTakesThePack) {
  int completed = 0;
  DailyLogProxy::getInstance().sendFinishActive(1, 2, [&] { ++completed; });
  ASSERT_TRUE(runUntilIdle());
  const auto sent = server.requestsFor("finishActive");
  // Fatal because sent[0] is read next; a size of 2 would also mean the claim went out twice.
  ASSERT_EQ(sent.size(), 1u);
  const json& body = sent[0].body;
  EXPECT_EQ(body["uid"], testing::kActivityVeteran);
  EXPECT_EQ(body["activeId"], 1);
  EXPECT_EQ(body["num"], 2);
  // The signature joins uid, tid, activeId and num as decimal text without separators, then the
  // signing key. Here the two arguments contribute "12"; another order gives another digest.
  EXPECT_EQ(body["key"], engine::md5Hex(std::to_string(testing::kActivityVeteran) + GameConfig::getInstance().tid +
                                        "1" + "2" + testing::kAccountSigningKey));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(DailyLogProxy::getInstance().pack(2)->state, 1) << "the reply's activeList took the day";
  EXPECT_EQ(user()->money2 > 0, true);

  // A second claim of the same day is refused: the error text, no completion.
  DailyLogProxy::getInstance().sendFinishActive(1, 2, [&] { ++completed; });
  // The counter staying at 1 shows that a refused claim skips its callback, unlike the refused
  // practice in the next test.
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(completed, 1);
  ASSERT_FALSE(promptTexts().empty());
  EXPECT_EQ(promptTexts().back(), "该奖励暂时不能领取");
}

// Practising point 3 moves the next point from 3 to 4. The forced refusal afterwards must still
// run the callback, so the counter goes from 1 to 2.
TEST_F(ActivityTest, APracticeFloatsItsItemsAndARefusalStillCompletesWithTheErrorText) {
  int completed = 0;
  DailyLogProxy::getInstance().sendHandActive(2, 3, [&] { ++completed; });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(OpenServiceProxy::getInstance().nextNowPoint(), 4);
  // The reward text must still be on the floating layer after these frames, because
  // floatingTexts() reads the layer as it stands.
  driver.runFrames(90);
  const auto floated = testing::floatingTexts();
  ASSERT_EQ(floated.size(), 1u);
  EXPECT_EQ(floated[0], "金丝软甲X1") << "equipment 221314, the third point's item";

  // 990 is no more than 1000, which the default route would answer with the re-login prompt.
  server.setNextAnswer("getHandActive", json{{"result", 990}});
  // Counted before the refusal, so that a scene change caused by the reply would show as a longer
  // list.
  const std::size_t before = scenes.names.size();
  DailyLogProxy::getInstance().sendHandActive(2, 4, [&] { ++completed; });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(completed, 2);
  ASSERT_FALSE(prompts.entries.empty());
  EXPECT_EQ(prompts.entries.back().type, "ok");
  EXPECT_EQ(prompts.entries.back().content, "用户tid验证错误") << "the error table's text";
  EXPECT_EQ(scenes.names.size(), before) << "no return to the login screen";
}

TEST_F(ActivityTest, AGiftCodeCompletesWithOrWithoutDataAndAnUnknownCodeShowsItsError) {
  int completed = 0;
  OpenServiceProxy::getInstance().sendCDK("DORVANE2026", [&] { ++completed; });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(completed, 1) << "the reply carries no data";
  EXPECT_EQ(server.requestsFor("useActiveCode").back().body["code"], "DORVANE2026");

  // Relies on the first sending having been recorded by the server: the same code now gets the
  // "already used" text and the counter stays at 1.
  OpenServiceProxy::getInstance().sendCDK("DORVANE2026", [&] { ++completed; });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(promptTexts().back(), "该兑换码已经使用过了");

  OpenServiceProxy::getInstance().sendCDK("x'; DROP", [&] { ++completed; });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(server.requestsFor("useActiveCode").back().body["code"], "x'; DROP") << "sent as data, unchanged";
  EXPECT_EQ(promptTexts().back(), "兑换码无效");
}

// The callback's second value is a difference, not a balance: the silver in the reply less the
// silver held before it.
TEST_F(ActivityTest, APrayerHandsTheCountAndTheSilverGainedAndRefreshesTheHint) {
  const long long before = user()->money2;
  // Both start at -1, which neither expected reply produces, so a callback that never ran fails
  // the checks.
  int current = -1;
  long long gained = -1;
  OpenServiceProxy::getInstance().sendWealth([&](int c, long long g) {
    current = c;
    gained = g;
  });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(current, 1);
  EXPECT_EQ(gained, 1500);
  EXPECT_EQ(user()->money2, before + 1500);
  EXPECT_EQ(OpenServiceProxy::getInstance().wealthIndex(), 1);
  EXPECT_FALSE(OpenServiceProxy::getInstance().getOpenId(1006)->isTrue);

  // The prepared reply repeats the balance reached by the first prayer, before + 1500, so the
  // count rises to 2 while the gain is 0.
  server.setNextAnswer("moneyChange", json{{"result", 0}, {"data", {{"current", 2}, {"user", {{"money2", before + 1500}}}}}});
  OpenServiceProxy::getInstance().sendWealth([&](int c, long long g) {
    current = c;
    gained = g;
  });
  ASSERT_TRUE(runUntilIdle());
  EXPECT_EQ(current, 2);
  EXPECT_EQ(gained, 0) << "the same silver as before";
}

}  // namespace
}  // namespace dorvane
