// The login and server-area scenes: their backgrounds on the display root above its base
// picture, the order of what the login scene raises, the view each name shows, the tutorial
// flags cleared after every load, and what closing takes down.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ui/components/area/SelectAreaSceneManager.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "engine/display/Quad.h"
#include "engine/display/Texture.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/LayerStackTestSupport.h"

namespace dorvane {
namespace {

// Builds a small display root, with a base picture at index 0 and the layer stack at index 1, and
// adds login or server-area scenes to the stack's scene layer. The scenes put their backgrounds on
// the root and not inside themselves, so the tests read the root's child count and the stack's
// index to see what came and went. Views follow from names on loginViewSignal and areaViewSignal.
// Both signals are shared by the tests, so they are emptied before and after each one.
class EntryScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the checks on the root count from this picture at 0 and the stack at 1,
    // so one background between them moves the stack to 2 and two move it to 3.
    root->addChild(engine::Quad::create(10, 10));  // the root's base picture
    root->addChild(stack.app);
    driver.stage()->addChild(root);
    // An opaque white picture of 4 by 4 pixels with 4 bytes each, 64 bytes in all, registered
    // under the name the server-area scene lists in its texture group.
    const std::vector<std::uint8_t> px(4 * 4 * 4, 0xff);
    GameConfig::getInstance().assetManager().addTexture("loginsBg", engine::Texture::fromPixels(4, 4, px.data()));
    // The tests compare listener counts with exact numbers, so a listener left over from elsewhere
    // would upset them.
    GameSignals::loginViewSignal.removeAll();
    GameSignals::areaViewSignal.removeAll();
  }
  void TearDown() override {
    GameSignals::loginViewSignal.removeAll();
    GameSignals::areaViewSignal.removeAll();
    root->removeChildren();
  }

  // Adding the scene to the layer is what starts it, and callers check its view directly after
  // this returns. The empty mediator pointer means the scene is driven by signals alone.
  template <typename T>
  std::shared_ptr<T> open(const std::string& name) {
    auto scene = std::make_shared<T>(name, std::weak_ptr<BaseMediator>{});
    stack.app->sceneView->addChild(scene);
    return scene;
  }

  // Declared first, so it is built before the layer stack and destroyed after it.
  engine::TestDriver driver;
  testing::LayerStack stack;
  std::shared_ptr<engine::Sprite> root = engine::Sprite::create();
};

TEST_F(EntryScenes, LoginPutsItsPictureAtRootChildOneThenRaisesViewStartupAndBand) {
  std::vector<std::string> seen;
  auto a = GameSignals::startupSignal.add([&] { seen.push_back("startup"); });
  auto b = GameSignals::topViewSignal.add([&](bool v) { seen.push_back(v ? "band on" : "band off"); });

  auto login = std::make_shared<LoginSceneManager>("LoginSceneManager", std::weak_ptr<BaseMediator>{});
  // Connected after the scene is built but before it is added, because adding it raises the first
  // request. A recorder connected before building could be lost, since a newly opened login scene
  // ends up as the signal's only listener.
  auto c = GameSignals::loginViewSignal.add([&](const Payload& p) { seen.push_back(p.name()); });
  stack.app->sceneView->addChild(login);

  EXPECT_EQ(seen, (std::vector<std::string>{"login_scenes_login_view", "startup", "band off"}));
  ASSERT_TRUE(login->background());
  EXPECT_EQ(root->getChildAt(1), login->background());
  EXPECT_EQ(root->getChildIndex(stack.app.get()), 2) << "below the layer stack";
  EXPECT_EQ(login->viewClass(), "LoginPopuoView");

  // The rows depend on their order: the unknown name comes after the init view, so finding the
  // init view again shows that it leaves the current one in place. The last row then proves that
  // the scene still answers after it.
  const std::pair<const char*, const char*> views[] = {
      {"login_scenes_register_view", "RegisterPopuoView"},
      {"login_scenes_init_view", "LoginInitPopuoView"},
      {"no_such_view", "LoginInitPopuoView"},
      {"login_scenes_login_view", "LoginPopuoView"},
  };
  for (const auto& [name, cls] : views) {
    GameSignals::loginViewSignal.dispatch(Payload::named(name));
    EXPECT_EQ(login->viewClass(), cls) << name;
    EXPECT_EQ(login->numChildren(), 1) << "one view at a time";
  }

  login->delPanel();
  EXPECT_FALSE(login->background());
  // What remains is the base picture and the layer stack.
  EXPECT_EQ(root->numChildren(), 2) << "the picture is gone from the root";
}

TEST_F(EntryScenes, OnlyTheNewestLoginSceneHearsItsSignal) {
  auto first = open<LoginSceneManager>("LoginSceneManager");
  auto second = open<LoginSceneManager>("LoginSceneManager");
  // Two scenes are on display, yet one listener is counted: opening the second took the signal
  // from the first, which therefore keeps its login view below.
  EXPECT_EQ(GameSignals::loginViewSignal.numListeners(), 1u);
  GameSignals::loginViewSignal.dispatch(Payload::named("login_scenes_register_view"));
  EXPECT_EQ(first->viewClass(), "LoginPopuoView");
  EXPECT_EQ(second->viewClass(), "RegisterPopuoView");
  first->delPanel();
  second->delPanel();
}

TEST_F(EntryScenes, TheServerAreaSceneShowsEachViewAndClearsTheTutorialFlagsAfterEveryLoad) {
  auto& tutorial = TutorialProxy::getInstance();
  // Sets both flags so that finding them false afterwards can only come from a load in between. It
  // is called again before the role view for the same reason.
  auto raise = [&] {
    tutorial.isRun = true;
    tutorial.isSend = true;
  };
  raise();
  // Starts from false so that the true checked below is the work of this scene's load and not a
  // value left from before.
  GameConfig::getInstance().isLoadEnd = false;
  auto area = open<SelectAreaSceneManager>("SelectAreaSceneManager");

  EXPECT_EQ(area->viewClass(), "AreaListPopuoView") << "the list view is asked for when the scene is added";
  EXPECT_EQ(*area->textureGroup(), (std::vector<std::string>{"loginsBg", "areaUi"}));
  EXPECT_TRUE(area->hasBackground());
  EXPECT_EQ(root->numChildren(), 4) << "picture and dimming quad between the base and the stack";
  EXPECT_EQ(root->getChildIndex(stack.app.get()), 3);
  EXPECT_FALSE(tutorial.isRun);
  EXPECT_FALSE(tutorial.isSend);
  EXPECT_TRUE(GameConfig::getInstance().isLoadEnd);

  raise();
  GameSignals::areaViewSignal.dispatch(Payload::named("role_scenes_list_view"));
  EXPECT_EQ(area->viewClass(), "RolePopuoView");
  // The role view does without the background, so both the picture and the dimming quad leave the
  // root and its count drops from 4 to 2.
  EXPECT_FALSE(area->hasBackground());
  EXPECT_EQ(root->numChildren(), 2);
  EXPECT_EQ(area->textureGroup()->back(), "roleUi");
  EXPECT_FALSE(tutorial.isRun) << "the role view's load clears them too";
  EXPECT_FALSE(tutorial.isSend);

  // The group already has loginsBg, areaUi and roleUi. Asking for the role view again must leave
  // it at 3 names.
  GameSignals::areaViewSignal.dispatch(Payload::named("role_scenes_list_view"));
  EXPECT_EQ(area->textureGroup()->size(), 3u) << "names already in the group are not added twice";

  // Closing the role view leaves the scene itself open: it has no view and no children, but its
  // background is back on the root. The following delPanel therefore still has a background to
  // take down.
  GameSignals::areaViewSignal.dispatch(Payload::named("role_scenes_close"));
  EXPECT_TRUE(area->hasBackground());
  EXPECT_EQ(area->viewClass(), "");
  EXPECT_EQ(area->numChildren(), 0);
  EXPECT_EQ(stack.app->bgView->bgName(), "");

  area->delPanel();
  EXPECT_FALSE(area->hasBackground());
  EXPECT_EQ(root->numChildren(), 2);
  EXPECT_EQ(GameSignals::areaViewSignal.numListeners(), 0u);
}

}  // namespace
}  // namespace dorvane
