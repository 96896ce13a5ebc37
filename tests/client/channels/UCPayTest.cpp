// The UC adapter against its SDK stand-in: the calls and their arguments in order, the opening's
// wait for the init, the retry prompt of a failed init, one floating button per process, the
// logout that forgets the player, the exit dialog's answers and the role report's JSON.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/platform/uc/UCGameSDKStandIn.h"
#include "application/platform/uc/UCPay.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

class UCPayTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    GameConfig::getInstance().loginType = UCPay::kCode;
    auto sdk = std::make_unique<UCGameSDKStandIn>();
    standIn = sdk.get();
    // The exit callback takes the place of ending the process. It stores how many dealloc calls
    // came first, so an entry of 1 proves that the release preceded the exit.
    uc = std::make_unique<UCPay>(std::move(sdk), UCPay::Settings{551, 552, 2231, ""}, [this] {
      exits.push_back(standIn->count("dealloc"));
    });
  }
  void TearDown() override {
    GameConfig::getInstance().loginType = 0;
    AccountTest::TearDown();
  }
  void frames(int n = 3) { driver.runFrames(n); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : standIn->calls()) out.push_back(c.name);
    return out;
  }

  UCGameSDKStandIn* standIn = nullptr;
  std::unique_ptr<UCPay> uc;
  // The dealloc calls made before each exit.
  std::vector<std::size_t> exits;
};

TEST_F(UCPayTest, TheOpeningWaitsForTheInitAndAFailedInitAsksToRetryOrQuit) {
  // Building the adapter in SetUp already makes these three calls, so later call indexes in a
  // fresh test start at 3.
  EXPECT_EQ(names(), (std::vector<std::string>{"setLogLevel", "setOrientation", "setLoginUISwitch"}));
  EXPECT_EQ(standIn->calls()[0].args, json::array({2}));
  int ready = 0;
  standIn->answerCodes["InitSDK"] = -1;
  uc->doSdkInit([&] { ++ready; });
  ASSERT_EQ(standIn->count("initSDK"), 1u);
  // The settings 551 and 552 are passed in swapped order, 552 first, followed by the server 2231.
  EXPECT_EQ(standIn->calls().back().args, json::array({false, 2, 552, 551, 2231, "", true, true}));
  EXPECT_EQ(ready, 0) << "nothing before UC answers";
  frames();
  EXPECT_EQ(ready, 0);
  ASSERT_EQ(prompts.entries.size(), 1u);
  EXPECT_EQ(prompts.entries[0].content, UCPay::kInitFailedText);
  EXPECT_EQ(prompts.entries[0].type, "okno");

  standIn->answerCodes["InitSDK"] = 0;
  // The prompt's OK runs the init again with the same ready callback, which is why ready reaches 1
  // without a second doSdkInit.
  prompts.entries[0].record->callOk();
  EXPECT_EQ(standIn->count("initSDK"), 2u) << "retry";
  frames();
  EXPECT_EQ(ready, 1);

  // The entry recorded for the first failure is still held, so its other answer can be tried even
  // after the retry worked.
  prompts.entries[0].record->callNo();
  EXPECT_EQ(exits.size(), 1u) << "quit";
}

TEST_F(UCPayTest, ThreeLoginsMakeOneFloatingButtonAndEachIsVerified) {
  for (int i = 0; i < 3; ++i) {
    uc->doSdkLogin();
    frames();
    ASSERT_TRUE(runUntilIdle());
  }
  EXPECT_EQ(standIn->count("login"), 3u);
  // Index 3 is the first login, just after the three calls made on construction.
  EXPECT_EQ(standIn->calls()[3].args, json::array({false, "", nullptr}));
  EXPECT_EQ(standIn->count("createFloatButton"), 1u);
  ASSERT_EQ(standIn->count("showFloatButton"), 1u);
  for (const auto& c : standIn->calls()) {
    if (c.name == "showFloatButton") {
      EXPECT_EQ(c.args, json::array({0, 30, true}));
    }
  }
  ASSERT_EQ(server.requestCount("ucVerifySession"), 3u);
  json body = lastBody("ucVerifySession");
  // The key is dropped so that the comparison covers the session, type and server fields exactly.
  body.erase("key");
  EXPECT_EQ(body, (json{{"session", UCGameSDKStandIn::kSid}, {"type", 11}, {"serverid", 2231}}));
  EXPECT_EQ(scenes.names, std::vector<std::string>(3, "scenes_area_view"));
}

TEST_F(UCPayTest, CancelFailureAndLogoutLeadToTheLoginScreen) {
  // The two codes part ways here: -600 leaves the scenes untouched, while -10 opens the login
  // view.
  standIn->answerCodes["Login"] = -600;
  uc->doSdkLogin();
  frames();
  EXPECT_TRUE(scenes.names.empty()) << "closing UC's pages stays on the login screen";

  standIn->answerCodes["Login"] = -10;
  uc->doSdkLogin();
  frames();
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_login_view"});

  // A logout UC reports forgets the player before the next verification.
  GameConfig::getInstance().tid = "old-token";
  standIn->fire("Logout", 0);
  frames();
  EXPECT_TRUE(GameConfig::getInstance().tid.empty());
  // The reported logout adds the second login view, after the one from the -10 answer.
  EXPECT_EQ(scenes.names.size(), 2u);
  EXPECT_EQ(server.requestCount("ucVerifySession"), 0u);

  uc->doSdkReLogin();
  EXPECT_EQ(standIn->count("logout"), 1u);
  // The third scene is there without running frames, so a relogin does not wait for an answer to
  // its logout.
  EXPECT_EQ(scenes.names.size(), 3u);
}

TEST_F(UCPayTest, OnlyAConfirmedExitReleasesTheSdkAndEndsTheProcess) {
  // None of these answers may end the process, not even 0, which counts as success for the init.
  // Only -702, tried below, confirms the exit.
  for (int code : {-703, -700, 0}) {
    standIn->answerCodes["ExitSDK"] = code;
    uc->doSdkExit();
    frames();
  }
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(standIn->count("dealloc"), 0u);
  EXPECT_TRUE(prompts.entries.empty());
  standIn->answerCodes["ExitSDK"] = -702;
  uc->doSdkExit();
  frames();
  EXPECT_EQ(exits, std::vector<std::size_t>{1u}) << "dealloc first, then the exit";
}

TEST_F(UCPayTest, TheRoleReportIsJsonAndThePaymentKeepsItsArguments) {
  // The quotes and the backslash in the name would break a report glued together without escaping.
  // Parsing it back also keeps the check free of key order.
  uc->submitExtendData(80031, "老\"镖\"头\\", 12, 8001, "青龙镖局");
  ASSERT_EQ(standIn->calls().back().name, "submitExtendData");
  EXPECT_EQ(standIn->calls().back().args[0], "loginGameRole");
  const json role = json::parse(standIn->calls().back().args[1].get<std::string>());
  EXPECT_EQ(role, (json{{"roleId", 80031}, {"roleName", "老\"镖\"头\\"}, {"roleLevel", 12}, {"zoneId", 8001},
                        {"zoneName", "青龙镖局"}}));

  uc->doSdkPay({19.99, "80031", "老镖头", "12", "A-7,80031,870001,10.0.0.5"});
  EXPECT_EQ(standIn->calls().back().name, "pay");
  // The adapter puts its own server 2231 between the amount and the role id. The other values
  // arrive in the order given.
  EXPECT_EQ(standIn->calls().back().args,
            json::array({true, 19.99, 2231, "80031", "老镖头", "12", "A-7,80031,870001,10.0.0.5"}));
  frames();
  EXPECT_TRUE(prompts.entries.empty()) << "payment answers are not acted on";
}

}  // namespace
}  // namespace dorvane
