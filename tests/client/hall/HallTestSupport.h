#pragma once
// The main hall on a headless stage: the layer stack with the shipped screen table, the shipped
// layout and the built hall and common atlases, the shipped player level, image and server
// tables, a player record of the test's choosing, and recorders of what the routing signals and
// the prompt carried.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/DailyLogProxy.h"
#include "application/model/EmailProxy.h"
#include "application/model/OpenServiceProxy.h"
#include "application/model/SigninProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/mian/ActivityManager.h"
#include "application/vo/object/PromptObject.h"
#include "application/vo/object/UserObject.h"
#include "engine/io/FileSystem.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/FrameCallbackList.h"
#include "system/manager/SysTimeEventManager.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane::testing {

// Every request a named signal carries while the recorder lives.
struct Routed {
  explicit Routed(GameSignals::Named& signal) : c(signal.add([this](const Payload& p) { seen.push_back(p); })) {}
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& p : seen) out.push_back(p.name());
    return out;
  }
  std::string last() const { return seen.empty() ? "" : seen.back().name(); }
  nlohmann::json lastData() const { return seen.empty() ? nlohmann::json() : seen.back().value("data"); }
  std::vector<Payload> seen;
  engine::Connection c;
};

struct Prompts {
  Prompts() : c(GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) {
    if (p) seen.push_back(*p);
  })) {}
  const PromptObject* last() const { return seen.empty() ? nullptr : &seen.back(); }
  std::vector<PromptObject> seen;
  engine::Connection c;
};

// The built atlas of that name into the store.
inline void addBuiltAtlas(BasisAssetsManager& store, const std::string& name) {
  const auto dir = builtAppDir() / "res" / "ui";
  store.addMTexture(name, readFile(dir / (name + ".xml")), readFile(dir / (name + ".png")));
}

// Per-player state the hall reads, back at its start values.
inline void resetHallState() {
  GameConfig::getInstance().initActivity = nlohmann::json::object();
  EmailProxy::getInstance().isEmail = false;
  DailyLogProxy::getInstance().isDaily = false;
  SigninProxy::getInstance().signinLeng = 0;
  OpenServiceProxy::getInstance().dispose();
  auto& banner = ActivityManager::getInstance();
  while (!banner.queue().empty() || banner.label()) banner.delText();
}

// The bottom bar lives for the process and builds its buttons once; taken off before a test's
// display tree is disposed, it keeps them for the next test.
inline void keepBottomBar() { BottomManager::getInstance().removeFromParent(false); }

class HallFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileSystem::getInstance().setAppDir(builtAppDir());
    loadShippedLayout();
    driver.stage()->addChild(root);
    root->addChild(stack.app);
    FrameCallbackList::getInstance().initState(root);
    GameConfig& c = GameConfig::getInstance();
    c.setUserConfigXml(shippedTable("numxml"));
    c.setImgXml(shippedTable("imagexml"));
    c.setSystem(shippedTable("configxml"));
    c.setSystemSever(8001);
    savedTime_ = SysTimeEventManager::getInstance().systimeNum;
    resetHallState();
    BottomManager::getInstance().showVisible(false);
  }
  void TearDown() override {
    resetHallState();
    keepBottomBar();
    FrameCallbackList::getInstance().removeAll();
    SysTimeEventManager::getInstance().systimeNum = savedTime_;
    AppModelList::getInstance().cdataModel().userObject.reset();
  }

  // The player record the hall reads.
  std::shared_ptr<UserObject> player(const nlohmann::json& fields, int level = 1, int rank = 0) {
    auto user = std::make_shared<UserObject>(fields);
    user->setLevel(level);
    user->setRank(rank);
    AppModelList::getInstance().cdataModel().userObject = user;
    return user;
  }

  engine::TestDriver driver;
  BasisAssetsManager store;
  // In the store before anything asks for them: the store remembers an atlas it lacked.
  bool atlases = (addBuiltAtlas(store, "mainUi"), addBuiltAtlas(store, "commonUi"), true);
  KitScope kit{store};
  std::shared_ptr<engine::Sprite> root = engine::Sprite::create();
  LayerStack stack;

 private:
  double savedTime_ = 0;
};

}  // namespace dorvane::testing
