/*
 * Runs a screen against a game server living in the test process and lets the test move time by
 * frames. SetUp fills the singletons from the shipped tables, starts the server, points the
 * client's paths at it and opens a session for one role on both sides. A test then puts a view on
 * the root sprite with open() and waits on conditions with runUntil(). Because the singletons
 * outlive the fixture, TearDown stops running work first, then empties the display and logs the
 * player out.
 */
#pragma once
// What the sign-in, gift, fund and points suites share: the shipped tables, the local test server
// in-process with the signed-in veteran (player 80031), the real update hooks of these proxies,
// the atlases of the four screens, and readers of the floating texts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FundProxy.h"
#include "application/model/GiftProxy.h"
#include "application/model/GoodsProxy.h"
#include "application/model/RechangeProxy.h"
#include "application/model/ShopProxy.h"
#include "application/model/SigninProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "application/utils/connection/FontAward.h"
#include "application/view/BottomManager.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/TextField.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tcontrol/NumberWordMediator.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/tcontrol/KitFixture.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane::testing {

// The three constants describe one role. Account and server find it in the server's state, and the
// id goes into its blocks, its session and the client's user. The role has to exist in the
// server's data, since SetUp dereferences what findRole returns.
inline constexpr int kSigninAcc = 1003;
inline constexpr int kSigninServer = 8001;
inline constexpr int kSigninId = 80031;
// 2026-12-28 12:00 UTC.
inline constexpr std::int64_t kSigninNow = 1798459200;

// The texts on the floating layer that show now.
inline std::vector<std::string> floatingTexts() {
  // Children that are not text fields, and hidden ones, are skipped. The texts come in child
  // order.
  std::vector<std::string> out;
  auto& layer = FontAward::getInstance();
  for (int i = 0; i < layer.numChildren(); ++i)
    if (auto t = std::dynamic_pointer_cast<engine::TextField>(layer.getChildAt(i)); t && t->visible())
      out.push_back(t->text());
  return out;
}

class SigninFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    engine::FileSystem::getInstance().setAppDir(builtAppDir());
    loadShippedLayout();
    loadShippedTables();
    GameConfig& config = GameConfig::getInstance();
    config.setImgXml(shippedTable("imagexml"));
    config.setErrorXml(shippedTable("errorxml"));
    config.isStartGame = true;
    config.loginType = 0;
    SigninProxy::getInstance().setSigninList(shippedTable("loginAwardxml"));
    GoodsProxy::getInstance().setGoodsList(shippedTable("goodsxml"));
    RechangeProxy::getInstance().setRechangeList(shippedTable("payxml"));
    SigninProxy::getInstance().connectUpdateHooks();
    GiftProxy::getInstance().connectUpdateHooks();
    FundProxy::getInstance().connectUpdateHooks();
    FundProxy::getInstance().rebuildRows();
    // Client clock and server time get the same instant, so that times compared between the two
    // agree.
    SysTimeEventManager::getInstance().systimeNum = static_cast<double>(kSigninNow);
    // Both sides take the key from the client's configuration, so they cannot differ.
    server.setSigningKey(config.CLIENT_KEY);
    server.setTime(kSigninNow);
    // The base URL is read only once the server has started. If the start fails, the client's
    // paths stay as they were.
    if (server.start(0)) {
      config.apiMainPath = server.baseUrl();
      config.apiLoginPath = server.baseUrl();
    }
    // Each interface name maps to itself, so a test can use the same name for the client's call
    // and the server's request.
    config.setHttpInterface({{"getCheckLogin", "getCheckLogin"}, {"getAchievements", "getAchievements"},
                             {"getGifts", "getGifts"}, {"getGift", "getGift"}, {"getAllGift", "getAllGift"},
                             {"buyGoods", "buyGoods"}, {"getFund", "getFund"}, {"buyFund", "buyFund"}});
    // The amounts are written after the role's blocks are laid, so these values stand. They match
    // the 5000 and 250000 given to the client's user below. The session is opened directly in the
    // state, without a login request.
    server.withState([&](testserver::GameState& s) {
      auto& player = s.playerData(*s.findRole(kSigninAcc, kSigninServer));
      s.layRoleBlocks(kSigninId, player);
      player["user"]["money1"] = 5000;
      player["user"]["money2"] = 250000;
      config.tid = s.openSession(kSigninAcc, kSigninServer, kSigninId);
    });
    player(5000, 250000, 800);
    // The layer is a singleton and may still hold texts from an earlier test, which
    // floatingTexts() would report.
    FontAward::getInstance().clear();
    driver.stage()->addChild(FontAward::getInstance().shared_from_this());
    driver.stage()->addChild(root);
    // The mediator is given a pointer to this fixture's store, so TearDown sets it back to null
    // before the store is destroyed.
    NumberWordMediator::getInstance().loadTextureImage(&store);
    BottomManager::getInstance().setY(kBarTop);
  }
  void TearDown() override {
    // Tweens and queued requests end before the server stops and the views go, so none of them
    // runs on into the teardown.
    engine::TweenEngine::getInstance().killAll();
    ConnectionQueue::getInstance().cancelAll();
    server.stop();
    root->removeChildren(0, -1, true);
    FontAward::getInstance().clear();
    FontAward::getInstance().removeFromParent();
    NumberWordMediator::getInstance().loadTextureImage(nullptr);
    AppModelList::getInstance().cdataModel().bowOut();
    resetLink();
  }

  // Replaces the whole user object instead of editing it, so a pointer taken earlier keeps the old
  // amounts. The arguments go to money1, money2 and money4 in that order.
  static std::shared_ptr<UserObject> player(int ingots, int silver, int points) {
    auto user = std::make_shared<UserObject>(
        nlohmann::json{{"uId", kSigninId}, {"money1", ingots}, {"money2", silver}, {"money4", points}});
    AppModelList::getInstance().cdataModel().userObject = user;
    return user;
  }
  template <typename V>
  std::shared_ptr<V> open(std::shared_ptr<V> v) {
    root->addChild(v);
    driver.runFrames(20);  // built and popped in
    return v;
  }
  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    return driver.runUntil(condition, maxFrames, 10.0);
  }
  // Waits for the request flag to drop. Where no request has been raised yet, the condition
  // already holds.
  bool runUntilIdle() {
    return runUntil([] { return !GameConfig::getInstance().isRequestServer; });
  }
  // Sixty frames make a second, and the added half rounds to the nearest frame: 0.33 s is 19.8,
  // plus 0.5 is 20.3, so 20 frames.
  void seconds(double s) { driver.runFrames(static_cast<int>(s * 60 + 0.5)); }

  static constexpr float kBarTop = 894;

  // Members are built in the order declared, and that order matters: the store exists before its
  // atlases and the kit, and the driver and server exist before the held-exchange hook that uses
  // both.
  engine::TestDriver driver;
  BasisAssetsManager store;
  // The comma expression loads the atlases during member initialisation, before the kit is built
  // on the store. Its value is true whatever the loads return, so it does not report their
  // success.
  bool atlases = (addBuiltAtlas(store, "suitUi"), addBuiltAtlas(store, "giftUi"), addBuiltAtlas(store, "IntegralShop"),
                  addBuiltAtlas(store, "fundUi"), addBuiltAtlas(store, "HeadUi"), addBuiltAtlas(store, "cardUi"),
                  addBuiltAtlas(store, "number"), addBuiltAtlas(store, "commonUi"), true);
  KitScope kit{store};
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  // A request the server holds on purpose lets the clock run, so that its time-out can fire.
  bool heldRun = (driver.setHeldExchanges([this] { return server.heldCount(); }), true);
  PromptLog prompts;
  std::shared_ptr<engine::Sprite> root = engine::Sprite::create();
};

}  // namespace dorvane::testing
