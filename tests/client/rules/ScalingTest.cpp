// Fitting panels designed for 768 × 1024 points to the device, by scaling type.

#include <gtest/gtest.h>

#include <memory>

#include "application/GameConfig.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/display/Sprite.h"

namespace dorvane {
namespace {

using SFC = StaticFunctionClass;

// GameConfig is shared by the whole program, so the fixture saves the four stage sizes and puts
// them back after each test. SetUp fixes the design size; each test sets the device size itself
// through device() before asking for a scale.
class Scaling : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConfig& c = GameConfig::getInstance();
    saved_[0] = c.stageWidth, saved_[1] = c.stageHeight, saved_[2] = c.stageFullWidth, saved_[3] = c.stageFullHeight;
    c.stageWidth = 768;
    c.stageHeight = 1024;
  }
  void TearDown() override {
    GameConfig& c = GameConfig::getInstance();
    c.stageWidth = saved_[0], c.stageHeight = saved_[1], c.stageFullWidth = saved_[2], c.stageFullHeight = saved_[3];
  }
  static void device(int w, int h) {
    GameConfig::getInstance().stageFullWidth = w;
    GameConfig::getInstance().stageFullHeight = h;
  }

 private:
  int saved_[4] = {};
};

TEST_F(Scaling, EachKindOnA720By1280Device) {
  // The ratios are 720 / 768 = 0.9375 across and 1280 / 1024 = 1.25 down. Kind 1 takes the larger
  // and centres the overflow: 768 * 1.25 = 960, so x = (720 - 960) / 2 = -120. Kind 4 takes 0.9375
  // and centres downwards: 1024 * 0.9375 = 960, so y = (1280 - 960) / 2 = 160, with x left alone.
  device(720, 1280);
  struct Case {
    int type;
    double scale;
    float x, y;
  };
  // Objects start at (5, 7): kinds that only scale leave the place alone.
  const Case cases[] = {{1, 1.25, -120, 0}, {2, 0.9375, 5, 7}, {3, 0.9375, 5, 7},
                        {4, 0.9375, 5, 160}, {5, 0.9375, 5, 7}, {6, 1, 5, 7}};
  for (const auto& c : cases) {
    auto panel = std::make_shared<engine::Sprite>();
    panel->setPosition(5, 7);
    EXPECT_DOUBLE_EQ(SFC::adaptive(*panel, c.type), c.scale) << c.type;
    EXPECT_FLOAT_EQ(panel->scaleX(), static_cast<float>(c.scale)) << c.type;
    EXPECT_FLOAT_EQ(panel->scaleY(), static_cast<float>(c.scale)) << c.type;
    EXPECT_FLOAT_EQ(panel->x(), c.x) << c.type;
    EXPECT_FLOAT_EQ(panel->y(), c.y) << c.type;
    EXPECT_DOUBLE_EQ(SFC::getScale(c.type), c.scale) << c.type;
  }
  EXPECT_DOUBLE_EQ(SFC::scaleDic().at(2), 0.9375);
  // An unknown kind is not remembered.
  EXPECT_EQ(SFC::scaleDic().count(6), 0u);
}

TEST_F(Scaling, EveryKindDoublesOnADoubleSizeDevice) {
  device(1536, 2048);
  // Both ratios are 2, so covering and fitting agree and no offset remains. Kind 6 is left out
  // because it keeps a scale of 1.
  for (int type = 1; type <= 5; ++type) {
    auto panel = std::make_shared<engine::Sprite>();
    EXPECT_DOUBLE_EQ(SFC::adaptive(*panel, type), 2) << type;
    EXPECT_FLOAT_EQ(panel->x(), 0) << type;
    EXPECT_FLOAT_EQ(panel->y(), 0) << type;
  }
}

TEST_F(Scaling, GetScaleTouchesNoObjectAndFollowsTheDevice) {
  device(720, 1280);
  EXPECT_DOUBLE_EQ(SFC::getScale(1), 1.25);
  // A wide device covers by its width.
  device(1536, 1024);
  // 1536 / 768 = 2 beats 1024 / 1024 = 1. The answer follows the new size, so it is not the 1.25
  // computed a moment ago.
  EXPECT_DOUBLE_EQ(SFC::getScale(1), 2);
  EXPECT_DOUBLE_EQ(SFC::getScale(3), 2);
  auto panel = std::make_shared<engine::Sprite>();
  SFC::adaptive(*panel, 1);
  // The panel becomes 1024 * 2 = 2048 high on a device of 1024, and centring gives (1024 - 2048) /
  // 2 = -512.
  EXPECT_FLOAT_EQ(panel->y(), -512);
}

}  // namespace
}  // namespace dorvane
