// The iapppay adapter against a stand-in of its extension, reached by a purchase: the first
// purchase creates it, its init goes first, and the payment goes under "IappLogin" with the
// product number (8 for the growth fund), the price in cents, the order id and info form C. A
// login answer is verified through channelReg; a refusal without a callback is ignored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/RegisterClass.h"
#include "application/model/RechangeProxy.h"
#include "application/platform/ChannelTable.h"
#include "application/platform/iapppay/IappPay.h"
#include "application/platform/iapppay/IapppayCommoneName.h"
#include "application/register/FeatureClasses.h"
#include "engine/native/ExtensionContext.h"
#include "engine/native/NativeBridge.h"
#include "tests/client/account/AccountTestSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;
using namespace dorvane::testing;
using N = IapppayCommoneName;

class IapppayExtension : public engine::NativeExtension {
 public:
  std::string loginLevel = json{{"uid", "iap-5"}}.dump();
  json handleCall(engine::ExtensionContext& ctx, const std::string& function, const std::vector<json>& args) override {
    if (function == N::IAPPLOGIN && args.size() == 1) ctx.sendStatus(N::IAPPLOGIN, loginLevel);
    return true;
  }
};

class IappPayTest : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    auto& config = GameConfig::getInstance();
    config.loginType = IappPay::kCode;
    config.setHttpInterface({{"getOrderId", "getOrderId"}, {"channelReg", "channelReg"}});
    engine::NativeBridge::getInstance().reset();
    engine::NativeBridge::getInstance().registerExtension(N::kExtensionId, extension);
    ChannelTable::getInstance().reset();
    registerChannelsClasses(RegisterClass::getInstance());
    RechangeProxy::getInstance().setRechangeList(shippedTable("payxml"));
    auto user = std::make_shared<UserObject>();
    user->uId = 80031;
    AppModelList::getInstance().cdataModel().userObject = user;
    ServerProxy::getInstance().setServerList(
        json::array({{{"sId", 8001}, {"sName", "青龙镖局"}, {"sIP", "http://10.0.0.5:8080/x/"}}}));
    config.areaid = 8001;
  }
  void TearDown() override {
    ChannelTable::getInstance().reset();
    engine::NativeBridge::getInstance().reset();
    GameConfig::getInstance().loginType = 0;
    AccountTest::TearDown();
  }
  void settle() {
    driver.runFrames(3);
    ASSERT_TRUE(runUntilIdle());
  }

  std::shared_ptr<IapppayExtension> extension = std::make_shared<IapppayExtension>();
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
  ChannelAdapter* iapp = ChannelTable::getInstance().adapter(IappPay::kCode);
  extension->loginLevel = "no";
  iapp->doSdkLogin();
  settle();
  EXPECT_EQ(extension->calls().back().args, std::vector<json>{true}) << "the force flag";
  EXPECT_TRUE(scenes.names.empty());

  std::vector<bool> heard;
  iapp->setLoginFunc([&](bool ok) { heard.push_back(ok); });
  extension->loginLevel = json{{"uid", "iap-5"}}.dump();
  iapp->doSdkLogin();
  settle();
  ASSERT_EQ(server.requestCount("channelReg"), 1u);
  json body = lastBody("channelReg");
  body.erase("key");
  EXPECT_EQ(body, (json{{"openId", "iap-5"}, {"type", 5}}));
  EXPECT_EQ(heard, std::vector<bool>{true});
}

}  // namespace
}  // namespace dorvane
