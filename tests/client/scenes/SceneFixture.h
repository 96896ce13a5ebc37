#pragma once
// A layer stack on a headless stage, into whose scene layer a test puts one scene manager, plus
// a recorder of what a signal carried, and the checks that every scene's file shares.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/FeatureSceneManager.h"
#include "application/view/ui/components/SubViewHost.h"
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

  // The stand-in host behind a sub-view, for the counts it keeps; null for a real view.
  static std::shared_ptr<SubViewHost> host(const FeatureSubViewPtr& view) {
    return std::dynamic_pointer_cast<SubViewHost>(view);
  }

  // The scene layer opens the request's screen as the game's callers open it: the manager named,
  // alone on the layer, on the view asked, whose arguments hold the key's value when one is given.
  void expectRouted(const Payload& request, const char* manager, const char* view, const char* key = nullptr,
                    const nlohmann::json& value = nullptr) {
    const std::string screen = request.name();
    GameSignals::scenesViewSignal.dispatch(request);
    auto scene = std::dynamic_pointer_cast<FeatureSceneManager>(stack.app->sceneView->baseSprite);
    ASSERT_TRUE(scene) << screen;
    EXPECT_EQ(scene->name(), manager) << screen;
    EXPECT_EQ(stack.app->sceneView->numChildren(), 1) << screen << ": the previous scene went";
    EXPECT_EQ(scene->viewClass(), view) << screen;
    if (key && scene->view()) {
      EXPECT_EQ(scene->view()->args().value(key), value) << screen;
    }
  }

  // A scene that loads before its first view: that view, its groups and one listener; after its
  // delPanel() no listener and no groups.
  void expectOpensAndLetsGo(const char* what, const std::shared_ptr<FeatureSceneManager>& scene, const char* first,
                            const std::vector<std::string>& groups, const GameSignals::Named& signal) {
    EXPECT_EQ(scene->viewClass(), first) << what;
    EXPECT_EQ(*scene->textureGroup(), groups) << what;
    EXPECT_EQ(signal.numListeners(), 1u) << what;
    scene->delPanel();
    EXPECT_EQ(signal.numListeners(), 0u) << what;
    EXPECT_TRUE(scene->textureGroup()->empty()) << what << ": the groups were released";
    scene->removeFromParent(true);
  }

  engine::TestDriver driver;
  LayerStack stack;
};

}  // namespace dorvane::testing
