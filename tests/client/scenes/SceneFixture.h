#pragma once
// A layer stack on a headless stage, into whose scene layer a test puts one scene manager, plus
// a recorder of what a signal carried.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/FeatureSceneManager.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane::testing {

// Every request a named signal carries while the recorder lives.
struct Requests {
  explicit Requests(GameSignals::Named& signal) : c(signal.add([this](const Payload& p) { seen.push_back(p); })) {}
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& p : seen) out.push_back(p.name());
    return out;
  }
  std::vector<Payload> seen;
  engine::Connection c;
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.stage()->addChild(stack.app);
    BottomManager::getInstance().showVisible(false);
  }

  // The manager as the scene layer builds it: module name, no host, and the data of the open
  // request under "data" when it had some.
  template <typename T>
  std::shared_ptr<T> open(std::optional<Payload> data = std::nullopt) {
    auto scene = std::make_shared<T>("scene", std::weak_ptr<BaseMediator>{}, std::move(data));
    stack.app->sceneView->addChild(scene);
    return scene;
  }
  template <typename T>
  std::shared_ptr<T> openWith(const nlohmann::json& data) {
    return open<T>(Payload().with("data", data));
  }

  static bool barShown() { return BottomManager::getInstance().visible(); }
  // The sub-view hosts among the manager's children, by short class name.
  static int count(const BaseMediator& scene, const std::string& cls) {
    int n = 0;
    for (const auto& c : scene.children())
      if (auto h = std::dynamic_pointer_cast<SubViewHost>(c); h && h->shortName() == cls) ++n;
    return n;
  }

  engine::TestDriver driver;
  LayerStack stack;
};

}  // namespace dorvane::testing
