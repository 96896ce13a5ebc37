// The Baidu adapter against its extension object: the init once with the build's settings, the
// login answers by state code, the verification and its refusal, a switch Baidu reports, and the
// calls of switch, logout, payment and release with their arguments in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/platform/baidu/BaiDuPay.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Only state 1021 carries the account's fields; any other state gives a bare code. The answer is
// text because the adapter has to parse it itself.
std::string loginAnswer(int state) {
  json answer = {{"state_code", state}};
  if (state == 1021) answer.update({{"user_name", "bd"}, {"user_id", 7007}, {"user_sessionid", "bd-session"}});
  return answer.dump();
}

class BaiDuPayTest : public ChannelAdapterTest {
 protected:
  BaiDuPayTest() : ChannelAdapterTest(BaiDuPay::kCode, BaiDuPay::kExtensionId) {}
  // The answer is laid down before the login call, since the extension object gives it in reply to
  // DKLogin. Settling then lets the verification request and the scene change run.
  void loginAnswered(const std::string& code, const std::string& level) {
    extension->answer("DKLogin", code, level);
    adapter()->doSdkLogin();
    settle();
  }
};

TEST_F(BaiDuPayTest, TheInitGoesOnceWithTheSettingsAndAnAccountIsVerified) {
  // The settings must be in place before the first call of adapter(), which creates the adapter
  // and sends the init with them.
  ChannelSettings::getInstance().use({{"appId", "7001"}, {"appKey", "bd-app-key"}});
  // The init's own answer is heard: the adapter listens before it sends the init.
  extension->answer("DKSdkInit", "LoginCallBack", loginAnswer(1021));
  ASSERT_TRUE(dynamic_cast<BaiDuPay*>(adapter()));
  // A second request for the adapter must return the same one; the list below would hold two inits
  // if it were made anew.
  adapter();
  EXPECT_EQ(extension->made(), (decltype(extension->made()){{"DKSdkInit", {"7001", "bd-app-key", 1}}}));
  settle();
  EXPECT_EQ(server.requestCount("baiduVerifySession"), 1u);

  loginAnswered("LoginCallBack", loginAnswer(1021));
  EXPECT_EQ(extension->functions(), (std::vector<std::string>{"DKSdkInit", "DKLogin"}));
  // One verification came from the init's answer and one from the login, which is also why the
  // area view was opened twice.
  EXPECT_EQ(server.requestCount("baiduVerifySession"), 2u);
  EXPECT_EQ(verified("baiduVerifySession"), (json{{"uid", 7007}, {"session", "bd-session"}, {"type", 7}}));
  EXPECT_EQ(scenes.names, (std::vector<std::string>{"scenes_area_view", "scenes_area_view"}));
}

TEST_F(BaiDuPayTest, EachLoginAnswerLeadsToTheVerificationTheLoginScreenOrNothing) {
  struct Case {
    const char* code;
    std::string level;
    bool verifies;
    bool opensLogin;
  };
  // The two callback names treat a failure differently: an unknown state 1 under LoginCallBack
  // does nothing, while state 5 under LogSupCallBack opens the login screen. Broken text, and a
  // 1021 without its session, count as a failed login. A payment answer touches neither path.
  const Case cases[] = {
      {"LoginCallBack", loginAnswer(1106), false, true},
      {"LoginCallBack", loginAnswer(1004), false, true},
      {"LoginCallBack", loginAnswer(1), false, false},
      {"LogSupCallBack", loginAnswer(1021), true, false},
      {"LogSupCallBack", loginAnswer(5), false, true},
      {"LoginCallBack", "{not json", false, true},
      {"LoginCallBack", json{{"state_code", 1021}, {"user_id", 7}}.dump(), false, true},
      {"PayCallBack", json{{"state_code", 0}, {"cp_order_id", "A-7"}}.dump(), false, false},
  };
  for (const Case& c : cases) {
    std::string trace = c.code;
    trace.append(" ").append(c.level);
    SCOPED_TRACE(trace);
    // The adapter and the server live through all the cases, so the log and the scenes are cleared
    // to make the counts belong to one case.
    server.clearLog();
    scenes.names.clear();
    loginAnswered(c.code, c.level);
    EXPECT_EQ(server.requestCount("baiduVerifySession"), c.verifies ? 1u : 0u);
    // The whole list is compared, so a case passes as opening the login screen when that is the
    // single scene asked for. After a good verification the area view is there instead.
    EXPECT_EQ(scenes.names == std::vector<std::string>{"scenes_login_view"}, c.opensLogin);
  }
}

TEST_F(BaiDuPayTest, ARefusedVerificationOpensTheLoginScreen) {
  // The login itself succeeds with 1021 here; the refusal comes from the game's server, in its
  // next answer to the verification.
  server.setNextAnswer("baiduVerifySession", {{"result", 7}});
  loginAnswered("LoginCallBack", loginAnswer(1021));
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_login_view"});
  EXPECT_TRUE(prompts.entries.empty()) << "the request's own handler, not the shared prompt";
}

TEST_F(BaiDuPayTest, ASwitchBaiduReportsClearsThePlayerBeforeTheLoginScreen) {
  // The adapter has to exist before the extension reports anything, or nobody would be listening.
  adapter();
  auto& model = AppModelList::getInstance().cdataModel();
  model.userObject->uId = 4242;
  GameConfig::getInstance().tid = "old-tid";
  // Both signals write into one list, which shows their order: the player is cleared first, and
  // the login screen opens after that.
  std::vector<std::string> order;
  engine::Connection left = model.bowOutSignal.add([&] { order.push_back("bowOut"); });
  engine::Connection opened = GameSignals::scenesViewSignal.add([&](const Payload& p) { order.push_back(p.name()); });

  // This is a report without a call before it. State 3 is tried first to show that the callback's
  // name alone does not clear the player; 2005 below does.
  extension->report("SusWinCallBack", json{{"state_code", 3}}.dump());
  settle();
  EXPECT_TRUE(order.empty()) << "another state changes nothing";
  EXPECT_EQ(model.userObject->uId, 4242);

  extension->report("SusWinCallBack", json{{"state_code", 2005}}.dump());
  settle();
  EXPECT_EQ(order, (std::vector<std::string>{"bowOut", "scenes_login_view"}));
  EXPECT_NE(model.userObject->uId, 4242);
  EXPECT_TRUE(GameConfig::getInstance().tid.empty());
}

TEST_F(BaiDuPayTest, SwitchLogoutPaymentAndReleaseCallTheObjectInOrder) {
  adapter()->doSdkReLogin();
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_login_view"}) << "the enter-game button waits";
  adapter()->doSdkLogout();
  adapter()->doSdkPay({6, 10, "元宝", "A-7", "A-7,80031,870001,10.0.0.5"});
  adapter()->doSdkDKReleaseResourceFunction();
  const auto made = extension->made();
  // The five calls are the init at index 0, then one DKLogout from the new login, one from the
  // logout, the payment and the release.
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(made[1].first, "DKLogout");
  EXPECT_EQ(made[2].first, "DKLogout");
  // The payment's values are compared as json, so both the order and the types count: 6 and 10
  // must arrive as numbers, not as text.
  EXPECT_EQ(made[3], (std::pair<std::string, std::vector<json>>{
                         "DKUnitPay", {6, 10, "元宝", "A-7", "A-7,80031,870001,10.0.0.5"}}));
  EXPECT_EQ(made[4].first, "DKReleaseResourceFunction");
  EXPECT_TRUE(made[4].second.empty());
}

}  // namespace
}  // namespace dorvane
