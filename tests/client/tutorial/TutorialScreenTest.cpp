// The overlay as the player sees it, with the built pictures: the guide's portrait and dialog
// over a dimmed screen, then the hole with its arrow; the portrait standing clear of the hole the
// player is told to tap next; and a portrait that arrives after its step.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "application/event/tutorial/ShowDialogAction.h"
#include "application/utils/asset/AssetTextureManager.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/io/FileSystem.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "tests/client/support/ScreenshotSupport.h"
#include "tests/client/tutorial/TutorialTestSupport.h"

namespace dorvane {
namespace {

using namespace dorvane::testing;

class TutorialScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileSystem::getInstance().setAppDir(builtAppDir());
    const std::string font = (builtAppDir() / "fonts" / "nameFont.ttc").string();
    engine::FontRegistry::getInstance().setDefaultFont(font);
    engine::FontRegistry::getInstance().registerFont("nameFont", font);
    // Each test loads the portrait anew, so it arrives on a later frame.
    // A store of the test's own, so the portrait is loaded anew and arrives on a later frame.
    images.isFile = true;
    AssetTextureManager::getInstance().setAssetManager(&images);
    auto& store = GameConfig::getInstance().assetManager();
    const auto dir = builtAppDir() / "res" / "ui";
    for (const char* name : {"tutorialUi", "nowActivity", "commonUi"})
      store.addMTexture(name, readFile(dir / (std::string(name) + ".xml")), readFile(dir / (std::string(name) + ".png")));
    UIMediator::getInstance().setUiTextureList(&store);
    GameConfig::getInstance().setImgXml(shippedTable("imagexml"));
    stage = std::make_unique<TutorialStage>(768, 1136);
  }
  void TearDown() override {
    stage.reset();
    AssetTextureManager::getInstance().setAssetManager(nullptr);
    auto& store = GameConfig::getInstance().assetManager();
    for (const char* name : {"tutorialUi", "nowActivity", "commonUi"}) store.removeTextureAtlas(name);
  }
  std::shared_ptr<engine::Image> portrait() const {
    return std::dynamic_pointer_cast<engine::Image>(stage->view()->narratorMC()->getChildByName("narratorImg"));
  }
  void shoot(const char* name) {
    const auto shot = dorvane::testing::tempShot(name);
    ASSERT_TRUE(stage->driver.screenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    if (!std::getenv("DORVANE_KEEP_SHOTS")) std::filesystem::remove(shot);
  }

  BasisAssetsManager images;
  std::unique_ptr<TutorialStage> stage;
};

TEST_F(TutorialScreen, TheGuideSpeaksThenPointsAtTheStageNode) {
  stage->open(2);
  stage->report(2, 1);
  ASSERT_EQ(stage->step(), 2);
  ASSERT_TRUE(stage->driver.runUntil([&] { return portrait() != nullptr; }, 120));
  auto img = portrait();
  // The stage node the next step points at lies under the portrait's usual place on the left:
  // the portrait stands on the right, facing inwards.
  EXPECT_FLOAT_EQ(img->scaleX(), 1.4f) << "not mirrored on the right";
  EXPECT_FLOAT_EQ(img->scaleY(), 1.4f);
  EXPECT_FLOAT_EQ(img->x(), 768 - 200);
  EXPECT_FLOAT_EQ(img->y(), 600);
  auto narrator = stage->view()->narratorMC();
  EXPECT_FLOAT_EQ(narrator->y() + narrator->height(), 1136) << "the narrator layer stands on the foot of the screen";
  stage->driver.runFrames(5);
  shoot("dorvane-tutorial-dialog.png");

  stage->driver.tap(stage->view()->tutorialWord_panel());
  ASSERT_EQ(stage->step(), 3);
  EXPECT_FALSE(portrait()) << "the step's end takes the portrait away";
  stage->driver.runFrames(50);
  shoot("dorvane-tutorial-arrow.png");
}

// Each guide line of the shipped tutorials that is followed by a hole: the portrait, as it stands
// while the line is read, covers no part of the hole the next step opens, on a screen of the
// design height and on a taller one.
TEST_F(TutorialScreen, TheGuidesPortraitLeavesTheNextHoleInSight) {
  struct Device {
    int w, h;
    int lines;  // the guide lines followed by a hole
  };
  for (const Device& device : {Device{768, 1024, 22}, Device{768, 1136, 22}}) {
    int checked = 0;
    for (int id = 2; id <= 9; ++id) {
      stage.reset();
      stage = std::make_unique<TutorialStage>(device.w, device.h);
      stage->open(id);
      for (int i = 0; i < 200 && TutorialProxy::getInstance().isRunning(id); ++i) {
        const auto* entry = TutorialEventManager::getInstance().currentEntry();
        if (!entry) {
          stage->driver.runFrames(1);
          continue;
        }
        const std::string where = std::to_string(device.h) + " high, tutorial " + std::to_string(id) + " step " +
                                  std::to_string(stage->step());
        if (entry->name == "WaitEventAction") {
          stage->report(id, entry->data.attribute("node").as_int());
          continue;
        }
        if (entry->name != "ShowDialogAction") {
          stage->driver.runFrames(1);
          continue;
        }
        ASSERT_TRUE(stage->driver.runUntil([&] { return portrait() != nullptr; }, 120)) << where << ": no portrait";
        stage->driver.runFrames(1);
        const engine::Rectangle p = portrait()->getBounds(stage->view().get());
        EXPECT_GE(p.x, 0) << where;
        EXPECT_LE(p.x + p.width, static_cast<float>(device.w)) << where;
        EXPECT_GT(p.width, 100) << where << ": a portrait one can make out";
        stage->driver.tap(stage->view()->tutorialWord_panel());
        stage->driver.runFrames(1);
        const auto hole = shownHole(*stage->view());
        if (!hole) continue;
        ++checked;
        const bool clear = p.x + p.width <= hole->x || hole->x + hole->width <= p.x || p.y + p.height <= hole->y ||
                           hole->y + hole->height <= p.y;
        EXPECT_TRUE(clear) << where << ": the portrait (" << p.x << "," << p.y << " " << p.width << "x" << p.height
                           << ") covers the next hole (" << hole->x << "," << hole->y << " " << hole->width << "x"
                           << hole->height << ")";
      }
    }
    EXPECT_EQ(checked, device.lines) << device.h << " high: every guide line followed by a hole was met";
  }
}

TEST_F(TutorialScreen, APortraitThatArrivesAfterItsStepIsDropped) {
  stage->open(2);
  stage->report(2, 1);
  ASSERT_EQ(stage->step(), 2);
  ASSERT_FALSE(portrait()) << "still loading";
  // Dismissed before the picture has loaded.
  TutorialEventManager::getInstance().ShowDialogActionCallback();
  ASSERT_EQ(stage->step(), 3);
  stage->driver.runFrames(120);
  EXPECT_FALSE(portrait());
  EXPECT_EQ(stage->view()->narratorMC()->numChildren(), 1u) << "only the catch-all quad";
}

}  // namespace
}  // namespace dorvane
