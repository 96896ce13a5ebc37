// The native loading bar: its place on the device screen, the window that reveals the bar, the
// stage texts with their percentages, and its removal when the first entry scene has loaded.

#include <gtest/gtest.h>

#include <filesystem>

#include "application/GameConfig.h"
#include "application/controller/resources/AssetsController.h"
#include "application/event/GameSignals.h"
#include "application/view/ui/components/loading/LoadingPopuoView.h"
#include "engine/testing/TestDriver.h"
#include "tests/client/support/ScreenshotSupport.h"
#include "tests/client/tcontrol/KitFixture.h"

namespace dorvane {
namespace {

// A device of its own size, as the entry object records it.
class Device {
 public:
  Device(int w, int h) : saved_{GameConfig::getInstance().stageFullWidth, GameConfig::getInstance().stageFullHeight} {
    GameConfig::getInstance().stageFullWidth = w;
    GameConfig::getInstance().stageFullHeight = h;
  }
  ~Device() {
    GameConfig::getInstance().stageFullWidth = saved_[0];
    GameConfig::getInstance().stageFullHeight = saved_[1];
  }

 private:
  int saved_[2];
};

engine::AppOptions sizeOf(int w, int h) {
  engine::AppOptions o;
  o.width = w;
  o.height = h;
  return o;
}

TEST(LoadingBar, SitsAtTheBottomAndRevealsTheBarAsProgressGrows) {
  engine::TestDriver driver(sizeOf(720, 1280));
  Device device(720, 1280);
  const auto savedAppDir = engine::FileSystem::getInstance().appDir();
  engine::FileSystem::getInstance().setAppDir(testing::builtAppDir());
  auto bar = LoadingPopuoView::create();
  engine::FileSystem::getInstance().setAppDir(savedAppDir);
  driver.overlay()->addChild(bar);
  EXPECT_EQ(bar->text(), "更新配置文件...0%") << "download progress 0 at first";
  EXPECT_FALSE(bar->touchable());

  // The frame of 560 x 60 at the width factor 720 / 768.
  const float k = 720.0f / 768.0f;
  auto content = bar->contentUi();
  EXPECT_FLOAT_EQ(content->scaleX(), k);
  EXPECT_NEAR(content->x(), 360 - 560 * k / 2, 1e-3);
  EXPECT_NEAR(content->y(), 1280 - 60 * k - 30, 1e-3);
  auto loadBg = bar->loadingUi()->getChildByName("loadBg");
  ASSERT_TRUE(loadBg) << "the pictures come with the client";
  EXPECT_FLOAT_EQ(loadBg->scaleX(), 1280.0f / 1024.0f) << "the cover factor";
  EXPECT_FLOAT_EQ(loadBg->x(), -120);

  auto window = bar->maskUi();
  EXPECT_FLOAT_EQ(window->x(), bar->maskStart());
  EXPECT_FLOAT_EQ(bar->maskStart(), 20 - 520) << "its drawn x minus its width";
  auto fill = window->getChildByName("loadFill");
  ASSERT_TRUE(fill);
  // The fill keeps its place in the frame whatever the window does.
  const auto fillInFrame = [&] { return fill->getBounds(content.get()).x; };
  EXPECT_FLOAT_EQ(fillInFrame(), 20);

  bar->showProgress("Loading...", 0.5);
  EXPECT_EQ(bar->text(), "Loading...50%");
  EXPECT_FLOAT_EQ(window->x(), 20 - 260);
  EXPECT_FLOAT_EQ(fillInFrame(), 20);
  bar->showProgress("更新配置文件...", -1);
  EXPECT_EQ(bar->text(), "Loading...50%") << "the end mark of the downloads changes nothing";
  bar->showProgress("Loading...", 2.0 / 3.0);
  EXPECT_EQ(bar->text(), "Loading...66%") << "the whole percent";

  // The queue's progress reaches the bar through the asset stage.
  AssetsController::getInstance().start(nlohmann::json::object());
  EXPECT_EQ(bar->text(), "Loading...100%");
  EXPECT_FLOAT_EQ(window->x(), 20) << "at full progress the whole bar shows";
  driver.runFrames(1);
  const auto shot = dorvane::testing::tempShot("dorvane-loading-bar-unit.png");
  EXPECT_TRUE(driver.screenshot(shot.string()));
  std::filesystem::remove(shot);
}

TEST(LoadingBar, LeavesWhenTheFirstEntrySceneHasItsTextures) {
  engine::TestDriver driver;
  auto bar = LoadingPopuoView::create();
  driver.overlay()->addChild(bar);
  std::weak_ptr<LoadingPopuoView> weak = bar;
  bar.reset();
  driver.runFrames(1);
  ASSERT_FALSE(weak.expired());
  GameSignals::startupSignal.dispatch();
  EXPECT_TRUE(weak.expired()) << "removed from the overlay and let go";
  GameSignals::startupSignal.dispatch();
  AssetsController::getInstance().start(nlohmann::json::object());  // its displays outlive it safely
}

}  // namespace
}  // namespace dorvane
