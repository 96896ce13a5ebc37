// The 37wan adapter against its extension object: the init once, the XML account answers (read
// without DTDs, a malformed one a failed login), a reported switch that clears the player before
// its verification, resume and stop with the application, and the payment with "S" and the host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/platform/wan/Wan37Pay.h"
#include "engine/device/Device.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;

// Drives the adapter through scripted extension answers and observes it from outside: the calls
// the extension recorded, the verification requests the test server counted, and the scenes
// opened. Each test sets its answers first, because the extension sends them from inside the call
// they belong to; settle() then lets the events and the requests they start finish. No test
// registers a login callback, so a login's outcome shows as a scene change.
constexpr const char* kAccount = "<result><userid>wan-1</userid><token>wan-token</token></result>";

class Wan37PayTest : public ChannelAdapterTest {
 protected:
  Wan37PayTest() : ChannelAdapterTest(Wan37Pay::kCode, Wan37Pay::kExtensionId) {}
};

TEST_F(Wan37PayTest, TheInitGoesOnceAndAnAccountIsVerifiedAsText) {
  ChannelSettings::getInstance().use({{"appId", "W123"}, {"appKey", "0123456789abcdef0123456789abcdef"}});
  // Set before the first adapter() call, because that call creates the adapter and with it sends
  // the init; the settings above must be in place by then for the same reason.
  extension->answer("FgwanInit", "login_result", kAccount);
  ASSERT_TRUE(dynamic_cast<Wan37Pay*>(adapter()));
  // A repeated lookup must reuse the adapter: a second creation would add another FgwanInit to the
  // exact list below.
  adapter();
  EXPECT_EQ(extension->made(),
            (decltype(extension->made()){{"FgwanInit", {"W123", "0123456789abcdef0123456789abcdef"}}}));
  settle();
  EXPECT_EQ(server.requestCount("wanVerifySession"), 1u) << "the init's answer is heard";

  extension->answer("FgwanLogin", "login_result", "<result><userid>42</userid><token>t-2</token></result>");
  adapter()->doSdkLogin();
  settle();
  EXPECT_EQ(extension->last().function, "FgwanLogin");
  // The numeric-looking id must stay the JSON string "42"; a number 42 would not compare equal.
  EXPECT_EQ(verified("wanVerifySession"), (json{{"uid", "42"}, {"session", "t-2"}, {"type", 8}}));
  // One entry for the init's account and one for the explicit login.
  EXPECT_EQ(scenes.names, (std::vector<std::string>{"scenes_area_view", "scenes_area_view"}));
}

TEST_F(Wan37PayTest, AMalformedOrDtdCarryingLevelIsAFailedLogin) {
  // In order: no XML, no token, an empty user id, an external entity as the id, and a bare DOCTYPE
  // before an otherwise complete account, which shows that the declaration alone is enough to
  // refuse it.
  const char* levels[] = {
      "not xml at all",
      "<result><userid>wan-1</userid></result>",
      "<result><userid></userid><token>t</token></result>",
      ("<!DOCTYPE result [<!ENTITY who SYSTEM \"file:///etc/passwd\">]>"
       "<result><userid>&who;</userid><token>t</token></result>"),
      "<!DOCTYPE result><result><userid>wan-1</userid><token>t</token></result>",
  };
  for (const char* level : levels) {
    SCOPED_TRACE(level);
    // Recorded scenes accumulate, so without clearing, the second pass would compare against two
    // entries.
    scenes.names.clear();
    extension->answer("FgwanLogin", "login_result", level);
    adapter()->doSdkLogin();
    settle();
    EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_login_view"}) << "a new login starts there";
  }
  EXPECT_EQ(server.requestCount("wanVerifySession"), 0u);
  // The counter-check: the reader accepts a well-formed account, so the refusals above don't come
  // from one that rejects everything.
  EXPECT_TRUE(Wan37Pay::readAccount(kAccount).has_value());
}

TEST_F(Wan37PayTest, AReportedSwitchClearsThePlayerBeforeItsVerificationAndAChangeDoesNot) {
  // Creating the adapter sends the init, which gives the extension the context that report()
  // needs; before any call, report() does nothing.
  adapter();
  auto& model = AppModelList::getInstance().cdataModel();
  // Starts true so that the later false can only come from the handler having run.
  bool requestInFlightAtReset = true;
  int resets = 0;
  engine::Connection left = model.bowOutSignal.add([&] {
    ++resets;
    requestInFlightAtReset = GameConfig::getInstance().isRequestServer;
  });

  // A marker id: it must survive changeAccount_result and be gone after switch_result.
  model.userObject->uId = 4242;
  extension->report("changeAccount_result", kAccount);
  settle();
  EXPECT_EQ(resets, 0) << "the settings screen cleared the player before it asked for the change";
  EXPECT_EQ(model.userObject->uId, 4242);
  EXPECT_EQ(server.requestCount("wanVerifySession"), 1u);

  extension->report("switch_result", kAccount);
  settle();
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(requestInFlightAtReset) << "cleared before the verification starts";
  EXPECT_NE(model.userObject->uId, 4242);
  EXPECT_EQ(server.requestCount("wanVerifySession"), 2u);

  // A payment result must not be taken for an account, so the count stays at 2.
  extension->report("pay_result", "<result/>");
  settle();
  EXPECT_EQ(server.requestCount("wanVerifySession"), 2u);
}

TEST_F(Wan37PayTest, ARefusedVerificationOpensTheLoginScreen) {
  server.setNextAnswer("wanVerifySession", {{"result", 9}});
  extension->answer("FgwanLogin", "login_result", kAccount);
  adapter()->doSdkLogin();
  settle();
  EXPECT_EQ(scenes.names, std::vector<std::string>{"scenes_login_view"});
}

TEST_F(Wan37PayTest, TheSdkResumesAndStopsWithTheApplicationAndPaysWithSBeforeTheHost) {
  // Needed before the signals: the adapter has to exist to pass them on to the extension.
  adapter();
  engine::Device::getInstance().deactivateSignal.dispatch();
  engine::Device::getInstance().activateSignal.dispatch();
  adapter()->doSdkReLogin();
  adapter()->doSdkLogout();
  adapter()->doSdkPay({"66元宝", 6, "A-7,80031,870001,10.0.0.5", "10.0.0.5"});
  EXPECT_EQ(extension->functions(), (std::vector<std::string>{"FgwanInit", "FgwanOnStop", "FgwanOnResume",
                                                              "FgwanChangeAccount", "FgwanLogout", "FgwanPay"}));
  EXPECT_EQ(extension->last().args, (std::vector<json>{"66元宝", 6, "A-7,80031,870001,10.0.0.5", "S10.0.0.5"}));
}

}  // namespace
}  // namespace dorvane
