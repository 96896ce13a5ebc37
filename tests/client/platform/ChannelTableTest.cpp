// The channel table: a row for every code, adapters made once and only when asked for, the game's
// own accounts, and every channel's own adapter.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/platform/ChannelTable.h"
#include "application/platform/OwnAccountAdapter.h"
#include "application/platform/baidu/BaiDuPay.h"
#include "application/platform/downjoy/DownJoyPay.h"
#include "application/platform/iapppay/IappPay.h"
#include "application/platform/miui/MiuiPay.h"
#include "application/platform/nine/Sdk91Pay.h"
#include "application/platform/snail/SnailPay.h"
#include "application/platform/uc/UCPay.h"
#include "application/platform/wan/Wan37Pay.h"
#include "application/platform/wdj/WdjPay.h"
#include "application/register/FeatureClasses.h"
#include "application/RegisterClass.h"

namespace dorvane {
namespace {

// Checks how a channel code leads to its sign-in kind and, on request, to one adapter made on
// first use. The fixture works on the table shared by the whole process, so it empties the table
// and registers the channel classes anew before a test, and empties it again afterwards. Tests
// either read the static rows, which need no adapter, or ask the table for an adapter and watch
// its type, its callbacks and the signals it raises.
class ChannelTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ChannelTable::getInstance().reset();
    // Registration has to follow the reset, since reset() drops the registered makers together
    // with the adapters; in the other order code 10, for one, would have no adapter.
    registerChannelsClasses(RegisterClass::getInstance());
  }
  void TearDown() override { ChannelTable::getInstance().reset(); }
  ChannelTable& table = ChannelTable::getInstance();
};

TEST_F(ChannelTableTest, EveryCodeHasItsRowAndItsKindOfAdapter) {
  enum class Kind { Own, Real, None };
  struct Case {
    int code;
    const char* adapterClass;
    ChannelTable::SignIn signIn;
    Kind kind;
  };
  using S = ChannelTable::SignIn;
  const Case cases[] = {
      {0, "", S::AccountForm, Kind::Own},        {1, "", S::AccountForm, Kind::Own},
      {2, "WdjPay", S::ChannelLogin, Kind::Real}, {3, "MiuiPay", S::ChannelLogin, Kind::Real},
      {4, "Sdk91Pay", S::NoLogin, Kind::Real},    {5, "IappPay", S::AccountForm, Kind::Real},
      {6, "DownJoyPay", S::ChannelLogin, Kind::Real}, {7, "BaiDuPay", S::EnterThenChannel, Kind::Real},
      {8, "Wan37Pay", S::ChannelLogin, Kind::Real},   {9, "", S::None, Kind::None},
      {10, "SnailPay", S::ChannelLogin, Kind::Real},  {11, "UCPay", S::ChannelLogin, Kind::Real},
  };
  // Comparing the sizes first makes a row added to the table without a case here fail, instead of
  // passing unnoticed.
  ASSERT_EQ(ChannelTable::rows().size(), std::size(cases));
  for (const Case& c : cases) {
    const auto* row = ChannelTable::row(c.code);
    ASSERT_TRUE(row) << c.code;
    EXPECT_EQ(row->adapterClass, c.adapterClass) << c.code;
    EXPECT_EQ(row->signIn, c.signIn) << c.code;
    // This must be read before adapter() below, because that call is what makes the adapter.
    EXPECT_FALSE(table.created(c.code)) << "nothing is made before it is asked for";
    ChannelAdapter* adapter = table.adapter(c.code);
    switch (c.kind) {
      case Kind::Own:
        ASSERT_TRUE(dynamic_cast<OwnAccountAdapter*>(adapter)) << c.code;
        break;
      case Kind::Real:
        // Each class is tied to its own code, so a real adapter under the wrong code fails too: a
        // MiuiPay returned for code 2 matches neither the UCPay pair nor the WdjPay pair.
        EXPECT_TRUE((c.code == 11 && dynamic_cast<UCPay*>(adapter)) || (c.code == 2 && dynamic_cast<WdjPay*>(adapter)) ||
                    (c.code == 3 && dynamic_cast<MiuiPay*>(adapter)) ||
                    (c.code == 6 && dynamic_cast<DownJoyPay*>(adapter)) ||
                    (c.code == 5 && dynamic_cast<IappPay*>(adapter)) ||
                    (c.code == 4 && dynamic_cast<Sdk91Pay*>(adapter)) ||
                    (c.code == 7 && dynamic_cast<BaiDuPay*>(adapter)) ||
                    (c.code == 8 && dynamic_cast<Wan37Pay*>(adapter)) ||
                    (c.code == 10 && dynamic_cast<SnailPay*>(adapter)))
            << c.code;
        break;
      case Kind::None:
        // Code 9 is the case of a row that exists while its adapter is null, so callers must check
        // the pointer even for a known code.
        EXPECT_FALSE(adapter) << c.code;
        break;
    }
    if (adapter) {
      EXPECT_EQ(adapter->code(), c.code);
      EXPECT_EQ(table.adapter(c.code), adapter) << "the same adapter for the rest of the process";
    }
  }
  // 12 is the first code past the last row; here both the row and the adapter are missing.
  EXPECT_FALSE(ChannelTable::row(12));
  EXPECT_FALSE(table.adapter(12));
}

TEST_F(ChannelTableTest, TheBuildsOwnCodeSelectsTheAdapterAndOthersAreNeverMade) {
  // GameConfig outlives the test, so the code is put back by hand at the end. The checks between
  // are EXPECTs, which do not return early and skip that.
  const int saved = GameConfig::getInstance().loginType;
  GameConfig::getInstance().loginType = 3;
  EXPECT_EQ(table.adapter(), table.adapter(3));
  // created() only reports and makes nothing, so asking it about all twelve codes does not disturb
  // the result.
  for (int code = 0; code <= 11; ++code)
    EXPECT_EQ(table.created(code), code == 3) << code;
  GameConfig::getInstance().loginType = saved;
}

TEST_F(ChannelTableTest, ACodeWhoseAdapterIsNotRegisteredHasNone) {
  // Drops the registrations made in SetUp, leaving only what the table can make by itself.
  table.reset();
  EXPECT_FALSE(table.adapter(10));
  // A request that found no maker must not leave the code marked as created.
  EXPECT_FALSE(table.created(10));
  EXPECT_TRUE(dynamic_cast<OwnAccountAdapter*>(table.adapter(0))) << "the game's own accounts need no registration";
}

TEST_F(ChannelTableTest, TheOwnAccountAdapterNeedsNoSdkAndSwitchesBackToTheLoginScreen) {
  std::vector<std::string> scenes;
  auto c = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });
  ChannelAdapter* own = table.adapter(0);
  bool ready = false;
  own->doSdkInit([&] { ready = true; });
  // Read straight after the call with no frames run: the callback has to run inside doSdkInit.
  EXPECT_TRUE(ready);
  own->doSdkLogin();
  EXPECT_TRUE(scenes.empty()) << "the account form is the login";
  own->doSdkReLogin();
  EXPECT_EQ(scenes, (std::vector<std::string>{"scenes_login_view"}));
}

TEST_F(ChannelTableTest, The91AdapterDoesNothingAtAll) {
  std::vector<std::shared_ptr<PromptObject>> prompts;
  auto c = GameSignals::promptSignal.add([&](const std::shared_ptr<PromptObject>& p) { prompts.push_back(p); });
  std::vector<std::string> scenes;
  auto s = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });
  bool heard = false;
  ChannelAdapter* nine = table.adapter(4);
  nine->setLoginFunc([&](bool) { heard = true; });
  // Initialising with a null callback has to be accepted, unlike the own-account case, which hands
  // over a function and expects it to run.
  nine->doSdkInit(nullptr);
  nine->doSdkLogin();
  nine->doSdkReLogin();
  nine->doSdkExit();
  nine->doSdkPay({"A-7", "870001", "元宝", 0.1, 0.1, 60, "80031"});
  EXPECT_TRUE(prompts.empty());
  EXPECT_TRUE(scenes.empty());
  // The login callback was set before any call, so neither the login nor the exit may have
  // reported a result.
  EXPECT_FALSE(heard);
}

TEST_F(ChannelTableTest, ARegisteredAdapterTakesTheRowOfItsCode) {
  class FakeUc : public ChannelAdapter {
   public:
    int code() const override { return 11; }
  };
  // Clearing first removes the maker that SetUp registered for code 11, so the cast below can
  // succeed only with the adapter made by the function registered here.
  table.reset();
  table.registerAdapter(11, [] { return std::make_unique<FakeUc>(); });
  EXPECT_TRUE(dynamic_cast<FakeUc*>(table.adapter(11)));
}

}  // namespace
}  // namespace dorvane
