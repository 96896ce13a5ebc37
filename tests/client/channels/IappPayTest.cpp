// The iapppay adapter against a stand-in of its extension, reached by a purchase: the first
// purchase creates it, its init goes first, and the payment goes under "IappLogin" with the
// product number (8 for the growth fund), the price in cents, the order id and info form C. A
// login answer is verified through channelReg; a refusal without a callback is ignored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/model/RechangeProxy.h"
#include "application/platform/iapppay/IappPay.h"
#include "application/platform/iapppay/IapppayCommoneName.h"
#include "tests/client/channels/ChannelTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;
using N = IapppayCommoneName;

class IappPayTest : public ChannelAdapterTest {
 protected:
  IappPayTest() : ChannelAdapterTest(IappPay::kCode, N::kExtensionId) {}
  void SetUp() override {
    ChannelAdapterTest::SetUp();
    auto& config = GameConfig::getInstance();
    config.setHttpInterface({{"getOrderId", "getOrderId"}, {"channelReg", "channelReg"}});
    RechangeProxy::getInstance().setRechangeList(shippedTable("payxml"));
    auto user = std::make_shared<UserObject>();
    user->uId = 80031;
    AppModelList::getInstance().cdataModel().userObject = user;
    ServerProxy::getInstance().setServerList(
        json::array({{{"sId", 8001}, {"sName", "青龙镖局"}, {"sIP", "http://10.0.0.5:8080/x/"}}}));
    config.areaid = 8001;
  }
  void loginAnswers(const std::string& level) { extension->answer(N::IAPPLOGIN, N::IAPPLOGIN, level); }
};

TEST_F(IappPayTest, TheFirstPurchaseSendsTheInitThenPaysTheFundAsNumberEight) {
  EXPECT_FALSE(ChannelTable::getInstance().created(IappPay::kCode));
  server.setNextAnswer("getOrderId", {{"result", 0}, {"data", {{"orderId", "O-1"}}}});
  RechangeProxy::getInstance().sendPay(
      Payload().with("payId", RechangeProxy::kFundPayId).with("money", 50.0).with("payName", "成长基金"));
  settle();
  ASSERT_EQ(extension->calls().size(), 2u);
  EXPECT_EQ(extension->calls()[0].function, "IappInit");
  ASSERT_EQ(extension->calls()[0].args.size(), 4u);
  EXPECT_EQ(extension->calls()[0].args[3], false);
  EXPECT_EQ(extension->calls()[1].function, "IappLogin");
  EXPECT_EQ(extension->calls()[1].args, (std::vector<json>{8, 5000, "O-1", "80031,871001,10.0.0.5"}));
  EXPECT_EQ(extension->callCount(N::IAPPPAY), 0u);
  EXPECT_TRUE(prompts.entries.empty());
}

TEST_F(IappPayTest, ALoginIsVerifiedAndARefusalWithoutACallbackIsIgnored) {
  ChannelAdapter* iapp = adapter();
  loginAnswers("no");
  iapp->doSdkLogin();
  settle();
  EXPECT_EQ(extension->calls().back().args, std::vector<json>{true}) << "the force flag";
  EXPECT_TRUE(scenes.names.empty());

  listen();
  loginAnswers(json{{"uid", "iap-5"}}.dump());
  iapp->doSdkLogin();
  settle();
  ASSERT_EQ(server.requestCount("channelReg"), 1u);
  EXPECT_EQ(verified("channelReg"), (json{{"openId", "iap-5"}, {"type", 5}}));
  EXPECT_EQ(heard, std::vector<bool>{true});
}

}  // namespace
}  // namespace dorvane
