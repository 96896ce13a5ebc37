// The Wandoujia adapter against a stand-in of its extension: the init once and after the
// callback, the login, switch and logout calls, the verification of an account, a refused or
// malformed answer, and the price in cents.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/platform/wdj/WdjCommonEvent.h"
#include "application/platform/wdj/WdjPay.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// A login is scripted through loginAnswers, sent with doSdkLogin and run through by settle(). A
// usable uid goes to channelReg and then to the area view, and the outcome reaches the slot that
// listen() fills, recorded in heard. The constructor scripts a good account, so a test changes the
// answer only when it needs a bad one.
class WdjPayTest : public ChannelAdapterTest {
 protected:
  WdjPayTest() : ChannelAdapterTest(WdjPay::kCode, WdjCommonEvent::kExtensionId) { loginAnswers(json{{"uid", "wdj-77"}}.dump()); }
  void loginAnswers(const std::string& level) { extension->answer(WdjCommonEvent::WDJLOGIN, WdjCommonEvent::WDJLOGIN, level); }
  ChannelAdapter* wdj() { return adapter(); }
  void loginAndWait() {
    wdj()->doSdkLogin();
    settle();
  }
  const engine::NativeExtension::CallRecord& last() const { return extension->last(); }
};

TEST_F(WdjPayTest, TheInitGoesOnceAndAnAccountIsVerifiedAsChannelTwo) {
  ASSERT_TRUE(dynamic_cast<WdjPay*>(wdj()));
  // Asking for the adapter again must leave the init count at 1.
  wdj();
  ASSERT_EQ(extension->callCount(WdjCommonEvent::WDJINIT), 1u);
  EXPECT_EQ(extension->calls()[0].function, "wdjInit");
  EXPECT_EQ(extension->calls()[0].args.size(), 3u);
  EXPECT_EQ(extension->calls()[0].args[2], "Dorvane");
  EXPECT_EQ(extension->calls()[0].contextType, "");

  // Fills the slot before the login, as the outcome is otherwise not recorded.
  listen();
  loginAndWait();
  EXPECT_EQ(last().function, "wdjLogin");
  EXPECT_EQ(last().args, std::vector<json>{1});
  ASSERT_EQ(server.requestCount("channelReg"), 1u);
  json body = lastBody("channelReg");
  body.erase("key");
  EXPECT_EQ(body, (json{{"openId", "wdj-77"}, {"type", 2}}));
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});
}

TEST_F(WdjPayTest, ARefusedOrMalformedAnswerCallsTheSlotWithFalse) {
  // The slot is still empty here, so the refusal must pass without a call and without a crash.
  loginAnswers("no");
  loginAndWait();
  EXPECT_TRUE(heard.empty()) << "an empty slot ignores it";
  listen();
  // A refusal, broken JSON and valid JSON without a uid must all end the same way: one false, no
  // request and no scene.
  for (const char* level : {"no", "{not json", "{\"name\": \"no uid\"}"}) {
    SCOPED_TRACE(level);
    heard.clear();
    loginAnswers(level);
    loginAndWait();
    EXPECT_EQ(heard, std::vector<bool>{false});
  }
  EXPECT_EQ(server.requestCount("channelReg"), 0u);
  EXPECT_TRUE(scenes.names.empty());
}

TEST_F(WdjPayTest, SwitchLogoutAndThePriceInCents) {
  wdj()->doSdkReLogin();
  // The number tells the requests apart: 1 was the login, 2 is the switch and 3 the logout.
  EXPECT_EQ(last().args, std::vector<json>{2});
  wdj()->doSdkLogout();
  EXPECT_EQ(last().args, std::vector<json>{3});
  // The price has to be rounded, not cut off. In doubles 19.99 * 100 is just under 1999 and 0.29 *
  // 100 just under 29, so truncation would give 1998 and 28.
  for (auto [money, cents] : {std::pair{6.0, 600}, std::pair{19.99, 1999}, std::pair{0.29, 29}}) {
    wdj()->doSdkPay({"66元宝", money, "80031,870001,A-7,10.0.0.5"});
    EXPECT_EQ(last().function, "wdjPay");
    EXPECT_EQ(last().args, (std::vector<json>{"66元宝", cents, "80031,870001,A-7,10.0.0.5"})) << money;
  }
}

}  // namespace
}  // namespace dorvane
