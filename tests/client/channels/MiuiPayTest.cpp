// The Xiaomi adapter against a stand-in of its extension: the init (orientation flag first) once,
// the login and its verification, a refused or malformed answer, no native call for switch and
// logout, and the ten payment arguments with the price in whole yuan.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/platform/miui/MiUiCommonEvent.h"
#include "application/platform/miui/MiuiPay.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Drives the adapter through its login and payment calls and checks what reaches the extension and
// the test server. The extension's answer is set before the login; settle then lets it arrive and
// the verification request finish, so results can be read only after that. A good account leads to
// a request and true in the callback, a bad one to false and no request.
class MiuiPayTest : public ChannelAdapterTest {
 protected:
  MiuiPayTest() : ChannelAdapterTest(MiuiPay::kCode, MiUiCommonEvent::kExtensionId) {
    loginAnswers(json{{"uid", 3003}, {"session", "mi-session"}}.dump());
  }
  void loginAnswers(const std::string& level) {
    extension->answer(MiUiCommonEvent::MIUILOGIN, MiUiCommonEvent::MIUILOGIN, level);
  }
  ChannelAdapter* miui() { return adapter(); }
  void loginAndWait() {
    miui()->doSdkLogin();
    settle();
  }
};

TEST_F(MiuiPayTest, TheInitGoesOnceAndAnAccountIsVerified) {
  ASSERT_TRUE(dynamic_cast<MiuiPay*>(miui()));
  miui();
  ASSERT_EQ(extension->callCount(MiUiCommonEvent::MIUIINIT), 1u);
  // The init is the first recorded call because creating the adapter sends it, before any login.
  const auto& init = extension->calls()[0].args;
  ASSERT_EQ(init.size(), 5u);
  EXPECT_EQ(init[0], true) << "the orientation flag first";
  EXPECT_EQ(init[3], true);
  EXPECT_EQ(init[4], true);

  miui()->setLoginFunc([this](bool ok) { heard.push_back(ok); });
  loginAndWait();
  EXPECT_EQ(extension->calls().back().function, "MiUiLogin");
  EXPECT_TRUE(extension->calls().back().args.empty());
  ASSERT_EQ(server.requestCount("xiaomiVerifySession"), 1u);
  // The key is removed so that the remaining three fields can be compared exactly; uid stays the
  // number the extension gave.
  json body = lastBody("xiaomiVerifySession");
  body.erase("key");
  EXPECT_EQ(body, (json{{"uid", 3003}, {"session", "mi-session"}, {"type", 3}}));
  EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(MiuiPayTest, ARefusedOrMalformedAnswerCallsTheSlotWithFalse) {
  miui()->setLoginFunc([this](bool ok) { heard.push_back(ok); });
  // The first text is a refusal, the second is JSON but not an object, and the third is an object
  // without a session. None gives a full account, so no verification may be sent.
  for (const char* level : {"no", "[1,2]", "{\"uid\": 5}"}) {
    SCOPED_TRACE(level);
    heard.clear();
    loginAnswers(level);
    loginAndWait();
    EXPECT_EQ(heard, std::vector<bool>{false});
  }
  EXPECT_EQ(server.requestCount("xiaomiVerifySession"), 0u);
}

TEST_F(MiuiPayTest, SwitchAndLogoutCallNothingAndThePaymentTakesTenArguments) {
  // The adapter is created first so that its init is already counted in before; otherwise the init
  // would look like a call made by the switch.
  miui();
  const std::size_t before = extension->calls().size();
  miui()->doSdkReLogin();
  miui()->doSdkLogout();
  EXPECT_EQ(extension->calls().size(), before);
  // The adapter keeps the order and the types: the price stays the number 6, while money, rank and
  // level stay text.
  miui()->doSdkPay({"A-7", "80031,870001,10.0.0.5", 6, "7", "3", "12", "无", "老镖头", "80031", "青龙镖局"});
  EXPECT_EQ(extension->calls().back().function, "MiUiPay");
  EXPECT_EQ(extension->calls().back().args,
            (std::vector<json>{"A-7", "80031,870001,10.0.0.5", 6, "7", "3", "12", "无", "老镖头", "80031", "青龙镖局"}));
}

}  // namespace
}  // namespace dorvane
