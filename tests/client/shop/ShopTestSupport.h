#pragma once
// What the shop suites share: the shipped goods, card, equipment, prop and image tables; the
// local test server in-process with a signed-in veteran (the fixture's player 80031, VIP 3);
// the shop's atlases and the shipped layout for its screens; and a way to read texts by name.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/utils/connection/ConnectionQueue.h"
#include "application/view/BottomManager.h"
#include "application/vo/object/UserObject.h"
#include "engine/anim/TweenEngine.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/hall/HallTestSupport.h"
#include "tests/client/net/NetTestSupport.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/tcontrol/KitFixture.h"
#include "tools/testserver/TestGameServer.h"

namespace dorvane::testing {

inline constexpr int kVeteranAcc = 1003;
inline constexpr int kVeteranServer = 8001;
inline constexpr int kVeteranId = 80031;

// A fresh copy of the shipped goods lists, as at start-up.
inline void freshGoods() {
  GoodsProxy::getInstance().setGoodsList(shippedTable("goodsxml"));
  ShopProxy::getInstance().dispose();
}

inline std::shared_ptr<UserObject> shopPlayer(int ingots, int silver, int vip = 3) {
  auto user = std::make_shared<UserObject>(nlohmann::json{{"uId", kVeteranId}, {"money1", ingots}, {"money2", silver}});
  user->setRank(vip);
  AppModelList::getInstance().cdataModel().userObject = user;
  return user;
}

class ShopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLink();
    engine::FileSystem::getInstance().setAppDir(builtAppDir());
    loadShippedLayout();
    testing::loadShippedTables();
    GameConfig& config = GameConfig::getInstance();
    config.setImgXml(shippedTable("imagexml"));
    config.setErrorXml(shippedTable("errorxml"));
    // In game: errors take the prompt route.
    config.isStartGame = true;
    freshGoods();
    server.setSigningKey(config.CLIENT_KEY);
    if (server.start(0)) {
      config.apiMainPath = server.baseUrl();
      config.apiLoginPath = server.baseUrl();
    }
    config.setHttpInterface({{"getDrawGoods", "getDrawGoods"}, {"drawGoods", "drawGoods"}, {"buyGoods", "buyGoods"}});
    server.withState([&](testserver::GameState& s) {
      auto& user = s.playerData(*s.findRole(kVeteranAcc, kVeteranServer))["user"];
      user["money1"] = 5000;
      user["money2"] = 250000;
      user["rank"] = 3;
      config.tid = s.openSession(kVeteranAcc, kVeteranServer, kVeteranId);
    });
    shopPlayer(5000, 250000);
    driver.stage()->addChild(root);
    BottomManager::getInstance().setY(kBarTop);
    BottomManager::getInstance().setTouchable(true);
  }
  void TearDown() override {
    engine::TweenEngine::getInstance().killAll();
    ConnectionQueue::getInstance().cancelAll();
    server.stop();
    root->removeChildren(0, -1, true);
    BottomManager::getInstance().setTouchable(true);
    freshGoods();
    AppModelList::getInstance().cdataModel().userObject.reset();
  }

  bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    return driver.runUntil(condition, maxFrames, 10.0);
  }
  bool runUntilIdle() {
    return runUntil([] { return !GameConfig::getInstance().isRequestServer; });
  }
  // Display frames on the fixed clock.
  void seconds(double s) { driver.runFrames(static_cast<int>(s * 60 + 0.5)); }

  static GoodsPtr goods(int goodsId) {
    auto& proxy = GoodsProxy::getInstance();
    for (int type = 1; type <= GoodsProxy::kTypes; ++type) proxy.getType(type);
    return proxy.getGoods(goodsId);
  }

  static constexpr float kBarTop = 894;

  engine::TestDriver driver;
  BasisAssetsManager store;
  bool atlases = (addBuiltAtlas(store, "shop_item"), addBuiltAtlas(store, "shop_chou"),
                  addBuiltAtlas(store, "shop_preview"), addBuiltAtlas(store, "HeadUi"), addBuiltAtlas(store, "cardUi"),
                  addBuiltAtlas(store, "commonUi"), true);
  KitScope kit{store};
  testserver::TestGameServer server{testserver::TestGameServer::sourceDataDir()};
  // A request the server holds on purpose lets the clock run, so that its time-out can fire.
  bool heldRun = (driver.setHeldExchanges([this] { return server.heldCount(); }), true);
  PromptLog prompts;
  std::shared_ptr<engine::Sprite> root = engine::Sprite::create();
};

}  // namespace dorvane::testing
