#pragma once
// The tutorial suites' common ground: a headless device of a chosen size, the shipped layout,
// a tutorial table (the shipped one or a test's own), the tutorial layer on the stage, and the
// tutorial state reset before and after each test.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BrightProxy.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/TutorialProxy.h"
#include "application/view/TutorialManager.h"
#include "application/view/ui/components/tutorial/TutorialView.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/XmlDocument.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/ClientTestSupport.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane::testing {

inline engine::AppOptions deviceOf(int w, int h) {
  engine::AppOptions o;
  o.width = w;
  o.height = h;
  return o;
}

inline GameConfig::XmlPtr tutorialTable(const std::string& xml) {
  return std::make_shared<engine::XmlDocument>(engine::XmlDocument::parse(xml));
}

// A test's own tutorial table, written a row at a time. Tutorial `id` is named "tutorial<id>",
// the name its reports carry, so a row cannot name itself wrongly.
inline std::string waitAction(int tutorial, int node) {
  return R"(<action name="WaitEventAction" value="tutorial)" + std::to_string(tutorial) + R"(" node=")" +
         std::to_string(node) + R"("/>)";
}
// A step of the given actions; none makes an empty step.
inline std::string stepRow(int id, const std::string& actions, bool savePoint = false) {
  return R"(<step id=")" + std::to_string(id) + R"(" savePoint=")" + (savePoint ? "true" : "false") + R"(">)" +
         actions + "</step>";
}
// A tutorial of the given steps: `nextId` 0 ends its chain; `frontSendEnd` 1 raises the save
// before a step's actions instead of after them.
inline std::string tutorialRow(int id, int nextId, const std::string& steps, int frontSendEnd = 0) {
  return R"(<tutorial id=")" + std::to_string(id) + R"(" name="tutorial)" + std::to_string(id) +
         R"(" frontSendEnd=")" + std::to_string(frontSendEnd) + R"(" nextId=")" + std::to_string(nextId) + R"(">)" +
         steps + "</tutorial>";
}
// The plain link of a chain: one step that waits for the tutorial's own node 1.
inline std::string oneWaitTutorial(int id, int nextId) {
  return tutorialRow(id, nextId, stepRow(1, waitAction(id, 1)));
}
inline std::string tutorialsXml(const std::vector<std::string>& rows) {
  std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><tutorials>)";
  for (const auto& row : rows) xml += row;
  return xml + "</tutorials>";
}

inline void resetTutorials() {
  // A fresh player record: its completed list is the one the tutorial starts read.
  AppModelList::getInstance().cdataModel().bowOut();
  engine::TweenEngine::getInstance().killAll();
  TutorialProxy::getInstance().dispose();
  TutorialEventManager::getInstance().setTutorialMC(nullptr);
  GameConfig::getInstance().isCloseTutorial = false;
}

// The hole the shown mask leaves open, in stage points, read from the bands laid round it; nothing
// while no mask with a hole is shown.
inline std::optional<engine::Rectangle> shownHole(const TutorialView& view) {
  if (!view.maskMC() || !view.maskMC()->visible()) return std::nullopt;
  auto shield = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(view.maskMC()->getChildByName("maskedmc"));
  if (!shield || shield->numChildren() == 0) return std::nullopt;
  const auto& c = GameConfig::getInstance();
  const float fullW = static_cast<float>(c.stageFullWidth), fullH = static_cast<float>(c.stageFullHeight);
  float left = 0, top = 0, right = fullW, bottom = fullH;
  for (const auto& band : shield->children()) {
    const engine::Rectangle b = band->getBounds(nullptr);
    const bool tall = b.height >= fullH - 0.5f, wide = b.width >= fullW - 0.5f;
    if (tall && b.x <= 0) left = std::max(left, b.right());
    else if (tall) right = std::min(right, b.x);
    else if (wide && b.y <= 0) top = std::max(top, b.bottom());
    else if (wide) bottom = std::min(bottom, b.y);
  }
  return engine::Rectangle{left, top, right - left, bottom - top};
}

// The screen names the tutorial asked for while it lives.
struct SceneLog {
  std::vector<std::string> names;
  engine::Connection c = GameSignals::scenesViewSignal.add([this](const Payload& p) { names.push_back(p.name()); });
};

// A device of the given size with the tutorial layer on its stage.
class TutorialStage {
 public:
  explicit TutorialStage(int w = 768, int h = 1024, GameConfig::XmlPtr table = shippedTable("tutorial"))
      : driver(deviceOf(w, h)) {
    resetTutorials();
    auto& config = GameConfig::getInstance();
    config.stageWidth = 768;
    config.stageHeight = 1024;
    config.stageFullWidth = w;
    config.stageFullHeight = h;
    config.setTutorialConfig(std::move(table));
    loadShippedLayout();
    host = std::make_shared<TutorialManager>();
    driver.stage()->addChild(host);
    // The map state counts as fetched, so a move to the story map opens it at once.
    BrightProxy::getInstance().isTrue = false;
  }
  ~TutorialStage() {
    BrightProxy::getInstance().isTrue = true;
    resetTutorials();
    host->removeFromParent(true);
  }

  // Opens the tutorial as the proxy does once the server has accepted its chain.
  void open(int id) {
    TutorialProxy::getInstance().newbieTID = id;
    TutorialProxy::getInstance().sendCallBack();
  }
  // The player's completed tutorials, as a reply would set them.
  static void completed(std::vector<int> ids) {
    AppModelList::getInstance().cdataModel().userObject->setTutorialCompleted(std::move(ids));
  }
  std::shared_ptr<TutorialView> view() const { return host->tutorialView(); }
  int step() const { return view() ? view()->stepID : 0; }
  void report(int tutorial, int node) {
    TutorialEventManager::getInstance().WaitEventActionCallback("tutorial" + std::to_string(tutorial), node);
  }

  engine::TestDriver driver;
  std::shared_ptr<TutorialManager> host;
};

}  // namespace dorvane::testing
