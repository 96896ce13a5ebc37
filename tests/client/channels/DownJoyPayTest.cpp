// The DownJoy adapter against a stand-in of its extension: the init once, login, switch and
// logout calls, the verification of an account, a refused answer, the switch and exit answers,
// resume and pause, and the price in cents.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/platform/downjoy/DownJoyCommonEvent.h"
#include "application/platform/downjoy/DownJoyPay.h"
#include "application/utils/ExitAlert.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;
using E = DownJoyCommonEvent;

// "DownJoyLogin" 1 answers a login, 2 a "DownJoySwitch"; the extension answers by call name, so
// the switch's answer is set on the call it follows.
class DownJoyExtension : public AnsweringExtension {
 public:
  // A test changes these levels between calls; handleCall reads them afresh each time, so the next
  // login or switch gets the new answer.
  std::string loginLevel = json{{"memberId", 6006}, {"token", "dj-token"}}.dump();
  std::string switchLevel = "ok";
  json handleCall(engine::ExtensionContext& ctx, const std::string& function, const std::vector<json>& args) override {
    // The first argument picks the answer, because login, switch and logout share one function
    // name. The last branch clears the stored answer; otherwise a logout, sent as 3, would be met
    // with the answer of the login or switch before it.
    if (function == E::DOWNJOYLOGIN && !args.empty() && args[0] == 1) answer(function, E::DOWNJOYLOGIN, loginLevel);
    else if (function == E::DOWNJOYLOGIN && !args.empty() && args[0] == 2) answer(function, E::DOWNJOYSWITCH, switchLevel);
    else answer(function, {});
    // The base class sends the status events, so the answer must be stored before this call.
    return AnsweringExtension::handleCall(ctx, function, args);
  }
};

class DownJoyPayTest : public ChannelAdapterTest {
 protected:
  // The base fixture's pointer is replaced in the constructor because SetUp registers whatever it
  // points to. Both pointers then share one object, and the typed one gives access to the answer
  // levels.
  DownJoyPayTest() : ChannelAdapterTest(DownJoyPay::kCode, E::kExtensionId) { extension = downJoyExtension; }
  ChannelAdapter* downJoy() { return adapter(); }
  std::vector<std::vector<json>> loginCalls() const {
    std::vector<std::vector<json>> out;
    for (const auto& c : downJoyExtension->calls())
      if (c.function == E::DOWNJOYLOGIN) out.push_back(c.args);
    return out;
  }

  std::shared_ptr<DownJoyExtension> downJoyExtension = std::make_shared<DownJoyExtension>();
};

TEST_F(DownJoyPayTest, TheInitGoesOnceAndAnAccountIsVerified) {
  // The first fetch creates the adapter and sends the init; the second returns the same adapter,
  // so the count stays at 1.
  downJoy();
  downJoy();
  ASSERT_EQ(extension->callCount(E::DOWNJOYINIT), 1u);
  const auto& init = extension->calls()[0].args;
  ASSERT_EQ(init.size(), 6u);
  EXPECT_EQ(init[4], true);
  EXPECT_EQ(init[5], 3) << "the icon at the right top";

  downJoy()->setLoginFunc([this](bool ok) { heard.push_back(ok); });
  downJoy()->doSdkLogin();
  settle();
  ASSERT_EQ(server.requestCount("downVerifySession"), 1u);
  json body = lastBody("downVerifySession");
  body.erase("key");
  EXPECT_EQ(body, (json{{"uid", 6006}, {"session", "dj-token"}, {"type", 6}}));
  EXPECT_EQ(heard, std::vector<bool>{true});

  heard.clear();
  // The text "no" takes the place of the account object, so the login callback hears false.
  downJoyExtension->loginLevel = "no";
  downJoy()->doSdkLogin();
  settle();
  EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(DownJoyPayTest, ASwitchAnsweredOkLogsInAgainAndNoOpensTheLoginScreen) {
  downJoy()->doSdkReLogin();
  settle();
  // The switch goes out as {2, false}. Its "ok" makes the adapter send a login, {1}, without a
  // further call from the test, and that login's account is the one verified.
  EXPECT_EQ(loginCalls(), (std::vector<std::vector<json>>{{2, false}, {1}}));
  EXPECT_EQ(server.requestCount("downVerifySession"), 1u);

  downJoyExtension->switchLevel = "no";
  downJoy()->doSdkReLogin();
  settle();
  // Three calls are the two from before plus this switch. The scene names add up as well: the area
  // view came from the verified login, the login view from the refused switch.
  EXPECT_EQ(loginCalls().size(), 3u) << "no new login";
  EXPECT_EQ(scenes.names, (std::vector<std::string>{"scenes_area_view", "scenes_login_view"}));

  downJoy()->doSdkLogout();
  // Logout travels under the login function with the argument 3, so the separate logout function
  // is never called.
  EXPECT_EQ(loginCalls().back(), std::vector<json>{3});
  EXPECT_EQ(extension->callCount(E::DOWNJOYLOGOUT), 0u);
}

TEST_F(DownJoyPayTest, AnExitAnsweredOkAsksTheGamesOwnQuestion) {
  // Creating the adapter sends the init, and that call gives the extension the context it reports
  // through. Without it, report would do nothing and the first check would pass for the wrong
  // reason.
  downJoy();
  extension->report(E::DownJoyExit, "no");
  settle();
  EXPECT_TRUE(prompts.entries.empty());
  extension->report(E::DownJoyExit, "ok");
  settle();
  ASSERT_EQ(prompts.entries.size(), 1u);
  EXPECT_EQ(prompts.entries[0].content, "你确定要退出游戏吗？");
  EXPECT_EQ(prompts.entries[0].type, "okno");
}

TEST_F(DownJoyPayTest, ResumePauseAndThePriceInCents) {
  downJoy()->doSdkResumeOrRause(true);
  EXPECT_EQ(extension->calls().back().args, std::vector<json>{true});
  downJoy()->doSdkResumeOrRause(false);
  EXPECT_EQ(extension->calls().back().function, E::DOWNJOYRESUMEORRAUSE);
  EXPECT_EQ(extension->calls().back().args, std::vector<json>{false});
  // The price arrives already in cents, 600 for 6 yuan, and the adapter passes all three arguments
  // on unchanged.
  downJoy()->doSdkPay({600, "66元宝", "A-7,80031,870001,10.0.0.5"});
  EXPECT_EQ(extension->calls().back().function, E::DOWNJOYPAY);
  EXPECT_EQ(extension->calls().back().args, (std::vector<json>{600, "66元宝", "A-7,80031,870001,10.0.0.5"}));
}

}  // namespace
}  // namespace dorvane
