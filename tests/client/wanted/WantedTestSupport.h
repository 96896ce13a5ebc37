/*
 * Gives each wanted or bandit test a prepared set of client singletons and a local server, and
 * clears the shared parts afterwards. SetUp builds on the shop fixture: it resets the fight, loads
 * the tables, hands over the atlases and sets client and server to the same time. TearDown undoes
 * its own part first and the shop fixture's last. The helpers tap controls, read texts and fill
 * the server's bandit list, while two recorders keep the view signals a test wants to check.
 */
#pragma once
// What the wanted and bandit suites share: the shop suites' signed-in veteran against the local
// test server in-process, the monster, stage, instance and image tables, the wanted and bandit
// interfaces, their atlases and the shipped layout, and the fight dispatcher with its kinds.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AwardProxy.h"
#include "application/model/BanditsProxy.h"
#include "application/model/ChatProxy.h"
#include "application/model/FightProxy.h"
#include "application/model/MonsterProxy.h"
#include "application/model/OtherTextureProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/model/WantedProxy.h"
#include "application/model/fight/FightHooks.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/SysTimeEventManager.h"
#include "system/utils/tcontrol/TText.h"
#include "tests/client/fight/FightTestSupport.h"
#include "tests/client/shop/ShopTestSupport.h"

namespace dorvane::testing {

inline constexpr int kWantedStage = 810204;
// The stage is what the poster's request is sent with; the instance is the key of the wanted
// record and the instanceId in a reset request. The two are not interchangeable.
inline constexpr int kWantedInstance = 809202;

class WantedFixture : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    resetFight();
    connectFightHooks();
    GameConfig& config = GameConfig::getInstance();
    // Each name maps to itself, so a test can look up a request on the server under the name the
    // client uses.
    config.setHttpInterface({{"getInstance", "getInstance"}, {"resetInstance", "resetInstance"},
                             {"getStep", "getStep"}, {"fightMonster", "fightMonster"},
                             {"getBandit", "getBandit"}, {"fightBandit", "fightBandit"},
                             {"fightInvite", "fightInvite"}, {"buyCD", "buyCD"}});
    MonsterProxy::getInstance().setMonsterList(shippedTable("monsterxml"));
    TollgateProxy::getInstance().settollgateList(shippedTable("pointxml"));
    WantedProxy::getInstance().setMantedList(shippedTable("instancexml"));
    for (const char* atlas : {"wantedUi", "banditsUi", "gold"}) addBuiltAtlas(store, atlas);
    // The proxy is given the address of this fixture's own store, so TearDown must set it back to
    // null before the fixture is gone.
    OtherTextureProxy::getInstance().setTextureList(&store);
    AppModelList::getInstance().cdataModel().teamListNum = 1;
    // Room in the bag, so a fight starts without the full-bag question.
    if (config.initSystemInfo) config.initSystemInfo->cardsMax = 200;
    BanditsProxy::getInstance().dispose();
    // Client and server start from the same second, so that times reckoned from one agree with the
    // other.
    SysTimeEventManager::getInstance().systimeNum = 1'000'000;
    server.setTime(1'000'000);
    // Read last, so functions registered during setup are part of the base figure.
    clockBefore = SysTimeEventManager::getInstance().numFunctions();
  }
  void TearDown() override {
    resetFight();
    // The signals are static and outlive the test; a listener left on them would be called in the
    // next one.
    GameSignals::fightWantedSignal.removeAll();
    GameSignals::fightBanditsSignal.removeAll();
    // The overlay is a singleton too, so its buttons and its place in the tree are both cleared.
    CommonButtonView::getInstance()->delSprite();
    CommonButtonView::getInstance()->removeFromParent();
    BanditsProxy::getInstance().dispose();
    ChatProxy::getInstance().isBandit = false;
    OtherTextureProxy::getInstance().setTextureList(nullptr);
    ShopFixture::TearDown();
  }

  // Bandits the player has met, as the sweep leaves them on the server.
  void meetBandits(const nlohmann::json& list) {
    // Replaces the player's whole list; it does not add to it.
    server.withState([&](testserver::GameState& s) { s.scratch(kVeteranId, "bandits")["list"] = list; });
  }
  static nlohmann::json bandit(int id, int monsterId, int currHp, int totalHp, double ctime, int leftTime,
                               int state = 0) {
    return {{"banditId", id},     {"monsterId", monsterId}, {"banditLevel", 12}, {"currHp", currHp},
            {"totalHp", totalHp}, {"state", state},         {"leftTime", leftTime}, {"ctime", ctime},
            {"finder", "侠客甲"},  {"killer", ""}};
  }

  bool tap(const engine::DisplayObjectPtr& root, const std::string& path) {
    const bool hit = driver.tap(engine::TestDriver::findIn(root, path));
    // A frame is run whether or not the tap hit, so its effects are in place when the caller
    // looks.
    driver.runFrames(1);
    return hit;
  }
  // A side button of the shared overlay.
  bool tapSide(const std::string& name) {
    const bool hit = driver.tap(engine::TestDriver::findIn(CommonButtonView::getInstance(), name));
    driver.runFrames(1);
    return hit;
  }
  static std::string textOf(const engine::DisplayObjectPtr& root, const std::string& path) {
    auto t = std::dynamic_pointer_cast<TText>(engine::TestDriver::findIn(root, path));
    // A missing text yields a marker with its path, so a comparison fails with a readable message,
    // and a check for an empty text cannot pass by mistake.
    return t ? t->text() : "<no " + path + ">";
  }
  std::string lastPrompt() const { return prompts.entries.empty() ? "<none>" : prompts.entries.back().content; }

  std::size_t clockBefore = 0;
  Routed scenes{GameSignals::scenesViewSignal};
  Routed wantedViews{GameSignals::wantedViewSignal};
};

}  // namespace dorvane::testing
