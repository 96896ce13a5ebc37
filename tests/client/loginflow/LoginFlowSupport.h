#pragma once
// The entry screens on a headless stage beside the local test server: the layer stack, the
// shipped layout, error table and name library, the account interfaces pointed at the server,
// an in-memory credential store, and recorders of prompts and screen requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/RoleNameProxy.h"
#include "application/model/ServerProxy.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "application/vo/object/PromptObject.h"
#include "engine/credentials/CredentialStore.h"
#include "engine/credentials/MemoryStore.h"
#include "engine/data/Json.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/web/WebServices.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/support/StartupTestSupport.h"

namespace dorvane::testing {

// The interfaces the entry screens reach, each under its own name.
inline nlohmann::json entryInterfaces() {
  nlohmann::json table = nlohmann::json::object();
  for (const char* name : {"version", "login", "reg", "shortReg", "selServer", "creatUser", "setTutorial", "selVit"})
    table[name] = name;
  return table;
}

// Every prompt dispatched while it lives (null closes are skipped).
struct Prompts {
  std::vector<std::shared_ptr<PromptObject>> seen;
  engine::Connection c = GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& p) {
    if (!p) return;
    auto copy = std::make_shared<PromptObject>(*p);
    seen.push_back(copy);
  });
  std::string last() const { return seen.empty() ? "" : seen.back()->content; }
};

// Every scene request while it lives.
struct SceneRequests {
  std::vector<std::string> names;
  engine::Connection c = GameSignals::scenesViewSignal.add([this](const Payload& p) { names.push_back(p.name()); });
  bool has(const std::string& name) const {
    for (const auto& n : names)
      if (n == name) return true;
    return false;
  }
};

// Links the notice page hands to the system browser, instead of a browser.
struct BrowserRecorder {
  BrowserRecorder() {
    engine::WebServices::getInstance().setBrowserOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~BrowserRecorder() { engine::WebServices::getInstance().setBrowserOpener(nullptr); }
  std::vector<std::string> opened;
};

// Focuses the input with a tap, types, and takes the focus away with Enter.
inline void typeInto(engine::TestDriver& driver, const engine::DisplayObjectPtr& input, const std::string& text) {
  driver.tap(input);
  driver.runFrames(1);
  driver.typeText(text);
  driver.runFrames(1);
}

class EntryWorld {
 public:
  EntryWorld() {
    engine::CredentialStore::setInstance(std::make_unique<engine::MemoryStore>());
    GameConfig& c = GameConfig::getInstance();
    c.setHttpInterface(entryInterfaces());
    c.setErrorXml(shippedTable("errorxml"));
    c.areaid = 0;
    c.accId = 0;
    c.tid.clear();
    c.isStartGame = false;
    auto names = engine::parseJson(readFile(builtAppDir() / "config" / "getNameLibJson.json"));
    RoleNameProxy::getInstance().setNameObj(names.value_or(nlohmann::json::object()));
    ServerProxy::getInstance().clear();
    loadShippedLayout();
    world.driver.stage()->addChild(stack.app);
  }
  ~EntryWorld() {
    // A page left open would keep the next test's stage from taking touches.
    NoticeManager::getInstance().show(false);
    stack.app->removeFromParent();
    ServerProxy::getInstance().clear();
    GameConfig& c = GameConfig::getInstance();
    c.areaid = 0;
    c.accId = 0;
    c.tid.clear();
    engine::CredentialStore::setInstance(nullptr);
  }
  EntryWorld(const EntryWorld&) = delete;
  EntryWorld& operator=(const EntryWorld&) = delete;

  // The view on the scene layer, built as it is first shown.
  template <typename T>
  std::shared_ptr<T> show() {
    auto view = std::make_shared<T>();
    stack.app->sceneView->addChild(view);
    world.driver.runFrames(2);
    return view;
  }

  engine::DisplayObjectPtr control(const engine::DisplayObjectPtr& root, const std::string& path) const {
    return engine::TestDriver::findIn(root, path);
  }
  void type(const engine::DisplayObjectPtr& input, const std::string& text) { typeInto(world.driver, input, text); }
  bool waitFor(const std::string& interfaceName, std::size_t count = 1) {
    return world.driver.runUntil([&] { return world.server.requestCount(interfaceName) >= count; }, 600, 10);
  }

  StartupWorld world;
  LayerStack stack;
};

}  // namespace dorvane::testing
