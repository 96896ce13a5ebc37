// The layer stack: the fifteen layers after a real start-up against the local test server, the
// saved switches, the background layer, the cover and the overlay layers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Game.h"
#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/AnalyzeJson.h"
#include "application/utils/sound/WispSound.h"
#include "application/model/BgTextureProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ui/components/login/LoginSceneManager.h"
#include "engine/event/Event.h"
#include "tests/client/support/LayerStackTestSupport.h"
#include "tests/client/support/LiveClientSupport.h"
#include "tests/client/support/ScreenshotSupport.h"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Plays the whole start-up against the test server, then checks the stack child by child, so the
// order of the layers is pinned as well as their number. The other tests here skip the server:
// each builds a bare LayerStack, dispatches on GameSignals and reads back what the matching layer
// holds. The signals and GameConfig are shared by the whole process, so a test that changes them
// puts them back at its end.
TEST(LayerStackStartup, StartUpEndsOnTheLoginSceneWithTheFifteenLayersInPlace) {
  testing::StartupWorld world;
  ASSERT_TRUE(world.started) << world.server.lastError();
  testing::prepareLiveStartup(world);
  auto entry = testing::startLiveClient(world);
  ASSERT_TRUE(testing::runUntilSceneShown(world)) << "the login scene";
  auto app = GameConfig::getInstance().appView.lock();
  // The position in this array is the child index, so a layer that moves must move here too. The
  // empty entry at index 7 marks a layer whose name is not checked; it still counts towards the
  // fifteen.
  const char* layers[] = {"AppBgManager", "SceneManager",   "topBand",          "BottomManager", "PopupViewManager",
                          "InfoViewManager", "AwardManager", "",                 "GuideManager",  "TutorialManager",
                          "actionView",   "loadingView",    "PromptManager",    "TransitionsManager", "ChangeManager"};
  // A fatal check, because the loop below calls getChildAt for 0 to 14 and uses the result
  // unchecked.
  ASSERT_EQ(app->numChildren(), 15);
  for (int i = 0; i < 15; ++i)
    if (*layers[i]) {
      EXPECT_EQ(app->getChildAt(i)->name(), layers[i]) << i;
    }
  auto login = std::dynamic_pointer_cast<LoginSceneManager>(app->sceneView->baseSprite);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->viewClass(), "LoginPopuoView");
  // The login picture sits on the display root, under the layer stack, instead of the layer.
  ASSERT_TRUE(login->background());
  EXPECT_EQ(login->background()->parent(), app->parent());
  // The stack's own background layer stays empty while the login scene carries its picture
  // elsewhere.
  EXPECT_EQ(app->bgView->bgName(), "");

  // A box and the bar over the login scene, for the picture.
  BottomManager::getInstance().showVisible(true);
  StaticFunctionClass::promptMsg("此功能需要15级才能开放！", 1, "okno");
  // Both the bar and the box need frames to be drawn before the picture is taken.
  world.driver.runFrames(30);
  const fs::path shot = dorvane::testing::tempShot("dorvane-layer-stack.png");
  ASSERT_TRUE(world.driver.screenshot(shot.string()));
  EXPECT_GT(fs::file_size(shot), 0u);
  // The variable's mere presence keeps the picture; even an empty value does, since getenv then
  // returns a non-null pointer.
  if (!std::getenv("DORVANE_KEEP_SHOTS")) fs::remove(shot);
  GameSignals::promptSignal.dispatch(nullptr);
}

class Layers : public ::testing::Test {
 protected:
  // Built anew for each test, before its body runs, and released after it.
  testing::FileRoots roots;
};

// The cases run in this order on purpose: the second turns all four switches off, so the third can
// pass only if null (the two sounds) and absent (shake and tips) really switch back on instead of
// leaving the old value.
TEST_F(Layers, SavedSwitchesAreTakenAsStoredWithAbsentOrNullCountingAsOn) {
  GameConfig& c = GameConfig::getInstance();
  struct Case {
    json saved;
    bool sound, bg, shake, tips;
  };
  const Case cases[] = {
      {json::object(), true, true, true, true},
      {{{"sound", false}, {"bgSound", false}, {"shakeScreen", false}, {"isPataShowTips", false}}, false, false, false, false},
      {{{"sound", nullptr}, {"bgSound", nullptr}}, true, true, true, true},
  };
  for (const auto& k : cases) {
    // The file has to be written before the stack is built and initMain runs, because the stored
    // values are picked up there.
    AnalyzeJson::getInstance().writeObject(k.saved, c.musicPath);
    testing::LayerStack stack;
    stack.app->initMain();
    EXPECT_EQ(WispSound::isPlaySound(), k.sound) << k.saved.dump();
    EXPECT_EQ(WispSound::isPlayBgSound(), k.bg) << k.saved.dump();
    EXPECT_EQ(c.isShakeScreen, k.shake);
    EXPECT_EQ(c.isPataShowTips, k.tips);
  }
  // The last case leaves the background sound on, and the switch is static, so it would carry over
  // into later tests.
  WispSound::setPlayBgSound(false);
}

TEST_F(Layers, TheCoverIsInertUntilTheServerListHasLoaded) {
  testing::LayerStack stack;
  // Index 14 is the topmost of the fifteen layers, the one the start-up test knows as
  // ChangeManager.
  auto cover = stack.app->getChildAt(14);
  GameSignals::changeViewSignal.dispatch(true);
  EXPECT_FALSE(cover->visible());
  GameConfig::getInstance().isLoadEnd = true;
  GameSignals::changeViewSignal.dispatch(true);
  EXPECT_TRUE(cover->visible());
  GameSignals::changeViewSignal.dispatch(false);
  EXPECT_FALSE(cover->visible());
  // The flag lives in the GameConfig singleton and would leave the cover active for the next test.
  GameConfig::getInstance().isLoadEnd = false;
}

TEST_F(Layers, AnAwardReplacesTheOpenOneAndAnUnknownKindShowsNothing) {
  testing::LayerStack stack;
  // Only the type is set, as it alone decides which award view opens.
  auto award = [](int type) {
    auto a = std::make_shared<AwardObject>();
    a->type = type;
    return a;
  };
  GameSignals::AwardSignal.dispatch(award(1));
  EXPECT_EQ(stack.app->awardView->awardtView()->name(), "AwardOnePopuoView");
  GameSignals::AwardSignal.dispatch(award(4));
  EXPECT_EQ(stack.app->awardView->numChildren(), 1);
  EXPECT_EQ(stack.app->awardView->awardtView()->name(), "AwardMessagePopuoView");
  // Kind 9 has no view, yet the open award of kind 4 is still taken away, so the layer ends with 0
  // children rather than 1.
  GameSignals::AwardSignal.dispatch(award(9));
  EXPECT_EQ(stack.app->awardView->numChildren(), 0);
}

TEST_F(Layers, ASecondTutorialRequestReusesTheViewAndItsListeners) {
  testing::LayerStack stack;
  GameSignals::tutorialSignal.dispatch(Payload::named("open_tutorial"));
  auto view = stack.app->tutorialView->tutorialView();
  GameSignals::tutorialSignal.dispatch(Payload::named("open_tutorial"));
  EXPECT_EQ(stack.app->tutorialView->tutorialView(), view);
  EXPECT_EQ(stack.app->tutorialView->numChildren(), 1);
  // The listener flips this flag, so the start value matters: from false, one listener gives true,
  // while two would give true and then false again.
  TutorialProxy::getInstance().isRun = false;
  engine::Event start("start_tutorial");
  view->dispatchEvent(start);
  EXPECT_TRUE(TutorialProxy::getInstance().isRun) << "one listener, not two that cancel out";
  TutorialProxy::getInstance().isRun = false;
}

TEST_F(Layers, TheBackgroundKeepsOnePictureAndAnUnknownNameLeavesItEmpty) {
  auto& store = GameConfig::getInstance().assetManager();
  // Null pixel data is enough here, since the test compares picture objects and never looks at
  // their content.
  store.addTexture("routingBgA", engine::Texture::fromPixels(8, 8, nullptr));
  store.addTexture("routingBgB", engine::Texture::fromPixels(8, 8, nullptr));
  BgTextureProxy::getInstance().setBgTextureList(&store);
  testing::LayerStack stack;
  AppBgManager& bg = *stack.app->bgView;
  bg.initView("routingBgA");
  auto first = bg.picture();
  // Asking for the name already shown must keep the same picture object, not build an equal one.
  bg.initView("routingBgA");
  EXPECT_EQ(bg.picture(), first);
  EXPECT_EQ(bg.numChildren(), 1);
  EXPECT_EQ(first->blendMode(), engine::BlendMode::None) << "drawn opaque";
  bg.initView("routingBgB");
  EXPECT_NE(bg.picture(), first);
  EXPECT_EQ(bg.numChildren(), 1);
  bg.initView("routingNoSuchBg");
  EXPECT_EQ(bg.numChildren(), 0);
  EXPECT_EQ(bg.bgName(), "");
  // The store belongs to GameConfig and outlives the test, so the two names are taken out again.
  store.removeTexture("routingBgA", false);
  store.removeTexture("routingBgB", false);
}

TEST_F(Layers, TheMaskCoversTheWholeScreenWhateverTheStacksOffset) {
  testing::LayerStack stack;
  // The offset is set before the prompt opens. The mask is a child of the shifted stack, so it
  // needs y = 40 to land at -40 + 40 = 0 on the screen.
  stack.app->setY(-40);
  GameSignals::promptSignal.dispatch([] {
    auto r = std::make_shared<PromptObject>();
    r->uitype = 3;
    r->type = "ok";
    return r;
  }());
  auto mask = stack.app->promptView->mask();
  ASSERT_TRUE(mask);
  EXPECT_FLOAT_EQ(mask->y(), 40);
  EXPECT_FLOAT_EQ(mask->width(), static_cast<float>(GameConfig::getInstance().stageFullWidth));
}

}  // namespace
}  // namespace dorvane
