// The Snail adapter against its extension object: the init (orientation after it) once, the
// account read from the object on a login of level 0, failed and cancelled logins and a refused
// verification told to the login callback, a login while a player is in the game, and the calls
// of switch, logout and payment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/platform/snail/SnailPay.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Drives the adapter through login, switch, logout and payment. Unlike an answer that carries the
// account, the status event here holds only a level; the adapter then asks the extension for the
// uin and the session id and has them verified. The fixture therefore sets both return values in
// advance, and a test changes one to make a login fail.
class SnailPayTest : public ChannelAdapterTest {
 protected:
  SnailPayTest() : ChannelAdapterTest(SnailPay::kCode, SnailPay::kExtensionId) {
    extension->returns("snailGetLoginUin", "snail-uin");
    extension->returns("snailGetSessionId", "snail-session");
  }
  void loginAnswered(const std::string& level) {
    // The call and its answer have different names: snailLogin is called, and the result arrives
    // as the event Snail_loginFunction.
    extension->answer("snailLogin", "Snail_loginFunction", level);
    adapter()->doSdkLogin();
    settle();
  }
};

TEST_F(SnailPayTest, TheInitGoesOnceAndALoginIsVerifiedWithTheObjectsAccount) {
  // The settings must be in place before the adapter is first fetched, since the init goes out at
  // that moment. The id is stored as the text "1010" and reaches the extension as the number 1010.
  ChannelSettings::getInstance().use({{"appId", "1010"}, {"appKey", "snail-app-key"}});
  ASSERT_TRUE(dynamic_cast<SnailPay*>(adapter()));
  adapter();
  EXPECT_EQ(extension->made(), (decltype(extension->made()){{"initSnailSDK", {1010, "snail-app-key"}},
                                                             {"snailSetScreenOrientation", {0}}}));
  listen();
  loginAnswered("0");
  // The two account calls come after snailLogin, since the account is read only once level 0 has
  // arrived.
  EXPECT_EQ(extension->functions(),
            (std::vector<std::string>{"initSnailSDK", "snailSetScreenOrientation", "snailLogin", "snailGetLoginUin",
                                      "snailGetSessionId"}));
  EXPECT_EQ(verified("snailVerifySession"), (json{{"uid", "snail-uin"}, {"session", "snail-session"}, {"type", 10}}));
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_area_view"});
  EXPECT_TRUE(heard.empty()) << "a verified login calls no callback";
}

TEST_F(SnailPayTest, ACancelledFailedOrUnreadableLoginCallsTheSlotWithFalse) {
  loginAnswered("-12");
  EXPECT_TRUE(heard.empty()) << "an empty slot ignores it";
  listen();
  // Only a level that reads as the whole number 0 is a success. "0.5" is there because a reader
  // that stopped at the point would take it for 0 and accept the login.
  for (const char* level : {"-12", "-1", "7", "zero", "0.5"}) {
    SCOPED_TRACE(level);
    heard.clear();
    loginAnswered(level);
    EXPECT_EQ(heard, std::vector<bool>{false});
  }
  heard.clear();
  // Level 0 reports success, but an empty session id leaves nothing to verify, so it is treated as
  // a failed login.
  extension->returns("snailGetSessionId", "");
  loginAnswered("0");
  EXPECT_EQ(heard, std::vector<bool>{false}) << "a login without an account";
  EXPECT_EQ(server.requestCount("snailVerifySession"), 0u);
}

TEST_F(SnailPayTest, ARefusedVerificationAsksThePlayerAgain) {
  listen();
  // A result other than 0 from the server refuses the account. The login itself succeeded, so this
  // false comes from the verification and no scene is opened.
  server.setNextAnswer("snailVerifySession", {{"result", 11}});
  loginAnswered("0");
  EXPECT_EQ(server.requestCount("snailVerifySession"), 1u);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_TRUE(scenes.names.empty());
}

TEST_F(SnailPayTest, ALoginWhileAPlayerIsInTheGameClearsThePlayerFirst) {
  // With no tid there is no player in the game, so the first login must not raise bowOutSignal.
  // The later part sets a tid to get the opposite case.
  GameConfig::getInstance().tid.clear();
  auto& model = AppModelList::getInstance().cdataModel();
  int resets = 0;
  engine::Connection left = model.bowOutSignal.add([&] { ++resets; });
  loginAnswered("0");
  EXPECT_EQ(resets, 0) << "nobody to clear at the first login";

  model.userObject->uId = 4242;
  GameConfig::getInstance().tid = "in-game";
  // The event is sent without a snailLogin call, yet it takes the same path as an answered login.
  // The old player is cleared, and the second verification follows the one from the first login.
  extension->report("Snail_loginFunction", "0");
  settle();
  EXPECT_EQ(resets, 1) << "Snail switched the account in its own pages";
  EXPECT_NE(model.userObject->uId, 4242);
  EXPECT_EQ(server.requestCount("snailVerifySession"), 2u);
}

TEST_F(SnailPayTest, SwitchLogoutAndPaymentCallTheObjectInOrder) {
  adapter()->doSdkReLogin();
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_login_view"});
  adapter()->doSdkLogout();
  adapter()->doSdkPay({"A-7,80031,870001,10.0.0.5", "870001", "66元宝", 6.5, "充值6元，获得66元宝"});
  const auto made = extension->made();
  // Five calls: the two of the init, one logout from the switch, one from the logout itself, and
  // the payment. The switch thus also logs out before the player gets the login screen.
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[2].first, "snailLogout");
  EXPECT_EQ(made[3].first, "snailLogout");
  EXPECT_EQ(made[4], (std::pair<std::string, std::vector<json>>{
                         "snailUniPay", {"A-7,80031,870001,10.0.0.5", "870001", "66元宝", 6.5, "充值6元，获得66元宝"}}));
}

}  // namespace
}  // namespace dorvane
