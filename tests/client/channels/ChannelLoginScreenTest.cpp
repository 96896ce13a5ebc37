// The channel login on the login screen, with each channel's own adapter over the stand-in of its
// SDK: a stand-in account is verified by the server and the server list opens; a login the player
// cancels (made so through the stand-in's settings file) asks "请重新登陆" on the slot channels and
// starts the login again on confirmation, opens the login screen again on Baidu and UC, and does
// nothing on iapppay, which signs in with the account form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/RegisterClass.h"
#include "application/platform/ChannelSettings.h"
#include "application/platform/ChannelTable.h"
#include "application/platform/baidu/BaiDuPay.h"
#include "application/platform/downjoy/DownJoyCommonEvent.h"
#include "application/platform/iapppay/IapppayCommoneName.h"
#include "application/platform/miui/MiUiCommonEvent.h"
#include "application/platform/snail/SnailPay.h"
#include "application/platform/uc/UCGameSDKStandIn.h"
#include "application/platform/uc/UCPay.h"
#include "application/platform/wdj/WdjCommonEvent.h"
#include "application/register/FeatureClasses.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "engine/data/Json.h"
#include "engine/io/FileSystem.h"
#include "engine/native/NativeBridge.h"
#include "tests/client/loginflow/LoginFlowSupport.h"

namespace dorvane {
namespace {

using json = nlohmann::json;

// Showing the login view with a loginType set is what drives the channel's adapter. The bridge,
// the channel table and the settings are singletons, so they are put back around every test.
class ChannelLoginScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::NativeBridge::getInstance().reset();
    ChannelTable::getInstance().reset();
    // Empty settings replace whatever was loaded, so the tests do not depend on a build's own
    // values; TearDown loads those again.
    ChannelSettings::getInstance().use(json::object());
    registerChannelsClasses(RegisterClass::getInstance());
  }
  void TearDown() override {
    GameConfig::getInstance().loginType = 0;
    ChannelTable::getInstance().reset();
    engine::NativeBridge::getInstance().reset();
    ChannelSettings::getInstance().reload();
  }
  // The stand-in of the extension answers `function` with its "cancel" outcome.
  static void cancel(const std::string& extensionId, const std::string& function) {
    std::string path = "native/";
    path.append(extensionId).append(".json");
    ASSERT_TRUE(engine::FileSystem::getInstance().writeStorage(path, json{{function, {{"outcome", "cancel"}}}}.dump()));
  }
  // Counts the calls of `function` the stand-in of the extension received.
  static std::size_t calls(const std::string& extensionId, const std::string& function) {
    auto ext = engine::NativeBridge::getInstance().extension(extensionId);
    // An extension that does not exist has received no calls, so it counts as 0 and not as an
    // error.
    return ext ? ext->callCount(function) : 0;
  }
  void settle() { w.world.driver.runFrames(4); }

  testing::EntryWorld w;
};

TEST_F(ChannelLoginScreen, EachStandInSignsAPlayerInThroughItsVerification) {
  struct Case {
    int code;
    const char* verification;
    const char* user;  // the body field that names the channel's user
  };
  // The field that names the user differs by channel: openId for code 2, session for 11 and uid
  // for the rest.
  const Case cases[] = {
      {2, "channelReg", "openId"},          {3, "xiaomiVerifySession", "uid"}, {6, "downVerifySession", "uid"},
      {7, "baiduVerifySession", "uid"},     {8, "wanVerifySession", "uid"},    {10, "snailVerifySession", "uid"},
      {11, "ucVerifySession", "session"},
  };
  json paths = testing::entryInterfaces();
  // Each verification is added to the entry interfaces under its own name, so its request can be
  // found on the test server by that name.
  for (const Case& c : cases) paths[c.verification] = c.verification;
  GameConfig::getInstance().setHttpInterface(paths);
  std::vector<std::string> scenes;
  engine::Connection opened = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The type is set before the view is shown, because the view picks the channel's adapter by
    // it.
    GameConfig::getInstance().loginType = c.code;
    scenes.clear();
    auto view = w.show<LoginPopuoView>();
    // Baidu's login waits for the enter button. On the other channels in the table showing the
    // view is enough to start it.
    if (c.code == 7) {
      ASSERT_TRUE(w.world.driver.tap(view->enterButton()));
    }
    ASSERT_TRUE(w.waitFor(c.verification));
    ASSERT_TRUE(w.world.driver.runUntil([&] { return !scenes.empty(); }, 600, 10));
    EXPECT_EQ(scenes.front(), "scenes_area_view");
    const auto sent = w.world.server.requestsFor(c.verification);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(engine::asString(sent[0].body[c.user]).empty());
    EXPECT_EQ(sent[0].body["type"], c.code);
    // The view is taken down before the next case, so that two login screens do not stand at once
    // with different channels.
    view->delPanel();
    view->removeFromParent();
  }
}

TEST_F(ChannelLoginScreen, ACancelledLoginOnASlotChannelAsksAgainAndLogsInOnConfirmation) {
  struct Case {
    int code;
    const char* extensionId;
    const char* login;
  };
  const Case cases[] = {
      {2, WdjCommonEvent::kExtensionId, WdjCommonEvent::WDJLOGIN},
      {3, MiUiCommonEvent::kExtensionId, MiUiCommonEvent::MIUILOGIN},
      {6, DownJoyCommonEvent::kExtensionId, DownJoyCommonEvent::DOWNJOYLOGIN},
      {10, SnailPay::kExtensionId, "snailLogin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    GameConfig::getInstance().loginType = c.code;
    // The cancel is arranged before the view is shown, since on these channels showing it already
    // calls the login.
    cancel(c.extensionId, c.login);
    // The prompts are collected anew in each case, so the count of one below refers to this
    // channel alone.
    testing::Prompts prompts;
    auto view = w.show<LoginPopuoView>();
    settle();
    EXPECT_EQ(calls(c.extensionId, c.login), 1u);
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.last(), "请重新登陆");
    prompts.seen.back()->callOk();
    // No frame is run after the confirmation, so the second login call has to be made directly by
    // the prompt's callback.
    EXPECT_EQ(calls(c.extensionId, c.login), 2u) << "the confirmation starts the channel login again";
    view->delPanel();
    view->removeFromParent();
  }
}

TEST_F(ChannelLoginScreen, ACancelledLoginOnBaiduOrUcOpensTheLoginScreenAgain) {
  testing::Prompts prompts;
  std::vector<std::string> scenes;
  engine::Connection c = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });

  GameConfig::getInstance().loginType = BaiDuPay::kCode;
  cancel(BaiDuPay::kExtensionId, "DKLogin");
  auto baidu = w.show<LoginPopuoView>();
  ASSERT_TRUE(baidu->enterButton() && baidu->enterButton()->visible());
  ASSERT_TRUE(w.world.driver.tap(baidu->enterButton()));
  settle();
  EXPECT_EQ(calls(BaiDuPay::kExtensionId, "DKLogin"), 1u);
  // The cancelled login leads straight to the login scene; the prompt list, shared by both halves
  // of the test, must still be empty at the end.
  EXPECT_EQ(scenes, std::vector<std::string>{"scenes_login_view"});
  baidu->delPanel();
  baidu->removeFromParent();

  scenes.clear();
  GameConfig::getInstance().loginType = UCPay::kCode;
  // UC is reached through an SDK object of its own, so the cancel is set there by an answer code
  // instead of a settings file. The adapter is fetched before the view is shown so that the code
  // is in place for the first login.
  auto* uc = dynamic_cast<UCPay*>(ChannelTable::getInstance().adapter());
  ASSERT_TRUE(uc);
  auto& sdk = dynamic_cast<UCGameSDKStandIn&>(uc->sdk());
  sdk.answerCodes["Login"] = -10;
  auto ucView = w.show<LoginPopuoView>();
  ASSERT_TRUE(w.world.driver.runUntil([&] { return !scenes.empty(); }, 60, 5));
  EXPECT_EQ(scenes.front(), "scenes_login_view");
  // The login screen, opened again, starts the next UC login; this one the player completes.
  sdk.answerCodes["Login"] = 0;
  settle();
  // This is a lower bound, because more than one new login may start while the frames run.
  EXPECT_GE(sdk.count("login"), 2u);
  EXPECT_TRUE(prompts.seen.empty()) << "neither asks in a prompt";
  ucView->delPanel();
  ucView->removeFromParent();
}

TEST_F(ChannelLoginScreen, OnIapppayTheFormSignsInAndARefusedChannelLoginFindsNoCallback) {
  GameConfig::getInstance().loginType = 5;
  testing::Prompts prompts;
  std::vector<std::string> scenes;
  engine::Connection c = GameSignals::scenesViewSignal.add([&](const Payload& p) { scenes.push_back(p.name()); });
  auto view = w.show<LoginPopuoView>();
  EXPECT_TRUE(view->panel()->visible()) << "the account form";
  EXPECT_FALSE(ChannelTable::getInstance().created(5)) << "the adapter waits for the first purchase";

  cancel(IapppayCommoneName::kExtensionId, IapppayCommoneName::IAPPLOGIN);
  // The form does not start the channel's login, so the test calls it directly; asking for adapter
  // 5 here also creates it.
  ChannelTable::getInstance().adapter(5)->doSdkLogin();
  settle();
  // The call is counted so that the empty lists below mean a cancelled login without effect, and
  // not a login that was not sent.
  EXPECT_EQ(calls(IapppayCommoneName::kExtensionId, IapppayCommoneName::IAPPLOGIN), 1u);
  EXPECT_TRUE(prompts.seen.empty());
  EXPECT_TRUE(scenes.empty());
  view->delPanel();
  view->removeFromParent();
}

}  // namespace
}  // namespace dorvane
