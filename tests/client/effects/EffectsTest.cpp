// Display effects: the screen shake puts its sprites back, and overlapping pops each run their
// own callback once.

#include <gtest/gtest.h>

#include "application/utils/effect/MaxOrMin.h"
#include "application/utils/effect/Shake.h"
#include "engine/anim/TweenEngine.h"
#include "engine/display/Quad.h"
#include "engine/testing/TestDriver.h"

namespace dorvane {
namespace {

TEST(ShakeEffect, ItMovesItsSpritesAndRestoresThemWhenItEnds) {
  engine::TestDriver driver;
  Shake& shake = Shake::instance();
  // Shake is a shared instance, so sprites registered by an earlier test must go first, or the
  // idle check below would find something to shake.
  shake.clear();
  auto a = engine::Quad::create(10, 10);
  a->setPosition(100, 200);
  shake.start(1, 0.3);
  EXPECT_FALSE(shake.runing) << "no sprite registered: idle";
  shake.addItem(a);
  shake.start(1, 0.3);
  EXPECT_TRUE(shake.runing);
  EXPECT_EQ(shake.tickLimit(), 10);
  // The final position equals the starting one, so movement has to be sampled on the frames in
  // between and remembered.
  bool moved = false;
  driver.runUntil([&] {
    moved = moved || a->x() != 100 || a->y() != 200;
    return !shake.runing;
  }, 120);
  EXPECT_TRUE(moved);
  EXPECT_FALSE(shake.runing);
  EXPECT_FLOAT_EQ(a->x(), 100);
  EXPECT_FLOAT_EQ(a->y(), 200);
  shake.clear();
}

TEST(ShakeEffect, AStartWhileShakingIsIgnoredAndStopRestoresAtOnce) {
  engine::TestDriver driver;
  Shake& shake = Shake::instance();
  shake.clear();
  auto a = engine::Quad::create(10, 10);
  a->setPosition(5, 5);
  shake.addItem(a);
  shake.start(2, 2);
  shake.start(1, 0.3);
  // Taking the second start would give 10, as in the test above. Both limits fit a tick of 0.03 s:
  // 0.3 / 0.03 = 10, and 2 / 0.03 = 66.7, which becomes 67.
  EXPECT_EQ(shake.tickLimit(), 67) << "the second start was ignored";
  driver.runFrames(10);
  EXPECT_FLOAT_EQ(a->x(), 5) << "mode 2 moves y only";
  shake.stop();
  EXPECT_FLOAT_EQ(a->y(), 5);
  shake.clear();
}

TEST(MaxOrMinEffect, TwoOverlappingPopsEachRunTheirOwnCallbackOnce) {
  auto& tweens = engine::TweenEngine::getInstance();
  // The engine is shared and advanced by hand here, so tweens left from another test would
  // otherwise run along.
  tweens.killAll();
  auto a = engine::Quad::create(100, 50);
  auto b = engine::Quad::create(100, 50);
  a->setPosition(10, 20);
  int aCalls = 0, bCalls = 0;
  MaxOrMin::startMax(a, [&] { ++aCalls; });
  EXPECT_FLOAT_EQ(a->scaleX(), 0);
  EXPECT_FALSE(a->touchable());
  tweens.advanceTime(0.1);
  MaxOrMin::startMin(b, [&] { ++bCalls; });
  // 30 steps of 1/60 s add 0.5 s, so a has run for 0.6 s and b for 0.5 s when the results are
  // read.
  for (int i = 0; i < 30; ++i) tweens.advanceTime(1.0 / 60);
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 1);
  EXPECT_FLOAT_EQ(a->x(), 10);
  EXPECT_FLOAT_EQ(a->y(), 20);
  EXPECT_FLOAT_EQ(a->scaleX(), 1);
  EXPECT_TRUE(a->touchable());
  EXPECT_FALSE(b->touchable()) << "a popup shrunk away stays untouchable";
  EXPECT_FLOAT_EQ(b->scaleX(), 0);
}

TEST(MaxOrMinEffect, MaxThenMinLeavesThePopupAtTheCentreOfItsBox) {
  auto& tweens = engine::TweenEngine::getInstance();
  tweens.killAll();
  auto a = engine::Quad::create(100, 50);
  bool closed = false;
  MaxOrMin::startMax(a);
  for (int i = 0; i < 20; ++i) tweens.advanceTime(1.0 / 60);
  // The checks sit inside the callback to catch the state at that very moment. Shrunk to scale 0,
  // the 100 x 50 box lies at its own centre, (50, 25). The closed flag proves afterwards that
  // these checks ran at all.
  MaxOrMin::startMin(a, [&] {
    closed = true;
    EXPECT_FLOAT_EQ(a->scaleX(), 0);
    EXPECT_FLOAT_EQ(a->x(), 50);
    EXPECT_FLOAT_EQ(a->y(), 25);
    EXPECT_FALSE(a->touchable());
  });
  for (int i = 0; i < 20; ++i) tweens.advanceTime(1.0 / 60);
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace dorvane
