// Slides, fades, zooms, step chains, the endless fade, bobbing, blinking and the grey filter.

#include <gtest/gtest.h>

#include "application/utils/effect/AwardMoveTo.h"
#include "application/utils/effect/CycleAlpha.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "application/utils/effect/MonsterSlowAction.h"
#include "application/utils/effect/MoveUtils.h"
#include "application/utils/effect/SigninSlowAction.h"
#include "application/utils/effect/UtilsAlpha.h"
#include "application/utils/effect/UtilsY.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/FrameCallbackList.h"

namespace dorvane {
namespace {

class Motion : public ::testing::Test {
 protected:
  // The per-frame functions run on the display root's frame event.
  void SetUp() override {
    driver.stage()->addChild(root);
    // The callback list is a shared instance, so each test hands it its own fresh root, already on
    // the stage.
    FrameCallbackList::getInstance().initState(root);
  }
  // Seconds on the fixed clock, one frame at a time.
  void run(double seconds) { driver.runFrames(static_cast<int>(seconds * 60 + 0.5)); }
  engine::TestDriver driver;
  std::shared_ptr<engine::Sprite> root = std::make_shared<engine::Sprite>();
};

TEST_F(Motion, StartLeftWithTypeOneDisposesThePanelBeforeTheCallback) {
  auto parent = std::make_shared<engine::Sprite>();
  auto panel = engine::Quad::create(10, 10);
  parent->addChild(panel);
  bool detachedAtCallback = false;
  // The callback records the parent link as it finds it, which proves the order: the panel is
  // detached first and the callback runs second.
  AwardMoveTo::startLeft(panel, -300, 1, [&] { detachedAtCallback = panel->parent() == nullptr; });
  EXPECT_FALSE(panel->touchable());
  run(0.4);
  EXPECT_TRUE(detachedAtCallback);
  auto kept = engine::Quad::create(10, 10);
  parent->addChild(kept);
  // Without a type and a callback the object stays a child of its parent, comes to rest at the
  // target x and takes touches again.
  AwardMoveTo::startLeft(kept, 50);
  run(0.4);
  EXPECT_EQ(kept->parent(), parent.get());
  EXPECT_TRUE(kept->touchable());
  EXPECT_FLOAT_EQ(kept->x(), 50);
}

TEST_F(Motion, MoveToStepsThroughEveryYAtXZeroAndCallsBackOnce) {
  auto o = engine::Quad::create(10, 10);
  o->setX(40);
  int calls = 0;
  // The first 0.05 s is 3 frames, still inside the step towards -15, so y is negative while x has
  // already left 40. The later 0.5 s leaves room for all four steps at 0.1 s each.
  AwardMoveTo::moveTo(0.1, o, {-15, 0, 15, 0}, [&] { ++calls; });
  run(0.05);
  EXPECT_LT(o->y(), 0);
  EXPECT_LT(o->x(), 40);
  run(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(o->x(), 0);
  EXPECT_FLOAT_EQ(o->y(), 0);
}

TEST_F(Motion, ScaleToWithOneSnapsBackToScaleOneAtTheOrigin) {
  auto o = engine::Quad::create(10, 10);
  o->setPosition(30, 30);
  o->setScale(2);
  int calls = 0;
  // With a single value the scale and the position change within the call, before a frame has run;
  // the callback count is read after the 0.2 s have passed.
  AwardMoveTo::scaleTo(0.2, o, {1}, [&] { ++calls; });
  EXPECT_FLOAT_EQ(o->scaleX(), 1);
  EXPECT_FLOAT_EQ(o->x(), 0);
  run(0.3);
  EXPECT_EQ(calls, 1);
  AwardMoveTo::scaleTo(0.2, o, {2, 1.5f}, [&] { ++calls; });
  run(0.45);
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(o->scaleX(), 1.5f);
  // The offset keeps a 768 wide area centred while it grows: 768 * (1 - 1.5) / 2 = -192, which is
  // the same as -768 * 0.25.
  EXPECT_FLOAT_EQ(o->x(), -768 * 0.25f);
}

TEST_F(Motion, AMoveUtilsCallTakesOverTheRunningOne) {
  auto a = engine::Quad::create(10, 10);
  auto b = engine::Quad::create(10, 10);
  int aCalls = 0, bCalls = 0;
  MoveUtils::startMove(a, 0.5, 100, 100, [&] { ++aCalls; });
  run(0.1);
  // The position in mid-move is kept so that the check below can show that a did not move one step
  // further after b took over.
  const float ax = a->x();
  MoveUtils::startMove(b, 0.2, 50, 0, [&] { ++bCalls; });
  run(0.5);
  EXPECT_EQ(aCalls, 0);
  EXPECT_EQ(bCalls, 1);
  EXPECT_FLOAT_EQ(a->x(), ax) << "the earlier object stops where it was";
  // Touch comes back when a move finishes. The move of a was cut short, so it stays untouchable,
  // while b reached its end.
  EXPECT_FALSE(a->touchable());
  EXPECT_TRUE(b->touchable());
}

TEST_F(Motion, CycleAlphaFadesOutAndInOneLegPerDuration) {
  auto o = engine::Quad::create(10, 10);
  CycleAlpha cycle;
  cycle.start(o, 0.5);
  run(0.5);
  // The tolerance allows for a leg ending a frame early or late: on a linear leg of 30 frames, one
  // frame is worth 1/30, about 0.033.
  EXPECT_NEAR(o->alpha(), 0, 0.05);
  run(0.5);
  EXPECT_NEAR(o->alpha(), 1, 0.05);
  run(0.5);
  EXPECT_NEAR(o->alpha(), 0, 0.05);
  cycle.dispose();
  // Disposing stops the fade without resetting it, so the opacity must stay at whatever value it
  // had at that moment.
  const float left = o->alpha();
  run(0.3);
  EXPECT_FLOAT_EQ(o->alpha(), left);
}

TEST_F(Motion, UtilsYGivesATwiceAddedObjectTwoStepsAndLeavesItWhereItIsOnRemove) {
  auto o = engine::Quad::create(10, 10);
  o->setY(100);
  UtilsY::getInstance().add(o);
  UtilsY::getInstance().add(o);
  driver.runFrames(1);
  // Both entries move the object by 2 in the same frame, so y goes from 100 to 104.
  EXPECT_FLOAT_EQ(o->y(), 104);
  // Two adds are matched by two removes, after which the list is empty and y no longer changes.
  UtilsY::getInstance().remove(o);
  UtilsY::getInstance().remove(o);
  const float y = o->y();
  driver.runFrames(3);
  EXPECT_FLOAT_EQ(o->y(), y);
  EXPECT_EQ(UtilsY::getInstance().size(), 0u);
}

TEST_F(Motion, UtilsAlphaListsAnObjectOnceAndBlinksThroughZero) {
  auto o = engine::Quad::create(10, 10);
  UtilsAlpha::getInstance().add(o);
  UtilsAlpha::getInstance().add(o);
  EXPECT_EQ(UtilsAlpha::getInstance().size(), 1u);
  float lowest = 1;
  // The lowest opacity is collected over 140 frames, about 2.3 s, because the blink may be at any
  // point when the loop ends.
  for (int i = 0; i < 140; ++i) {
    driver.runFrames(1);
    lowest = std::min(lowest, o->alpha());
  }
  EXPECT_LT(lowest, 0.05f);
  // One remove is enough despite the two adds, since the object is listed once.
  UtilsAlpha::getInstance().remove(o);
  const float a = o->alpha();
  driver.runFrames(3);
  EXPECT_FLOAT_EQ(o->alpha(), a);
}

TEST(GreyFilter, PureRedBecomesGreyAndOpacityStays) {
  const auto& m = GrayScaleFilter::greyMatrix();
  // Rows are 5 values long, so indexes 0, 5 and 10 are the shares that red gives to the three
  // colour outputs. Equal shares make pure red a neutral grey of 78.7 out of 255. Index 18 is row
  // 3, column 3, which passes opacity through.
  for (int row = 0; row < 3; ++row) EXPECT_NEAR(m[row * 5] * 255, 78.7, 0.05);
  EXPECT_FLOAT_EQ(m[18], 1);
  auto o = engine::Quad::create(10, 10);
  GrayScaleFilter::getInstance().setfiltersFun(*o);
  auto f = std::dynamic_pointer_cast<engine::ColorMatrixFilter>(o->filter());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->matrix(), m);
  GrayScaleFilter::getInstance().setfilterFun(*o);
  // The pointer f still holds the first filter, so its address cannot be reused and comparing the
  // pointers is reliable.
  EXPECT_NE(o->filter(), f) << "a new filter per call";
  GrayScaleFilter::getInstance().delfiltersFun(*o);
  EXPECT_FALSE(o->filter());
}

}  // namespace
}  // namespace dorvane

namespace dorvane {
namespace {

// Unlike Motion, this fixture sets up no frame callback list; the driver's frames alone carry the
// step chains.
class Chains : public ::testing::Test {
 protected:
  void run(double seconds) { driver.runFrames(static_cast<int>(seconds * 60 + 0.5)); }
  engine::TestDriver driver;
};

TEST_F(Chains, TheArrestStampShrinksHoldsSwellsAndSettlesThenCallsBack) {
  auto stamp = engine::Quad::create(10, 10);
  int calls = 0;
  // The first number is the delay and the second the starting scale; the rest are targets of 0.2 s
  // each. The steps to 1, 1, 1.2 and 1 therefore end at 0.5, 0.7, 0.9 and 1.1 s, and the checks
  // below fall at 0.25, 0.5, 0.9 and 1.15 s.
  SigninSlowAction::getInstance().starMovie(stamp, {0.3f, 1.5f, 1, 1, 1.2f, 1}, {}, 0.2, [&] { ++calls; });
  EXPECT_FLOAT_EQ(stamp->scaleX(), 1.5f);
  run(0.25);
  EXPECT_FLOAT_EQ(stamp->scaleX(), 1.5f) << "still in the delay";
  run(0.25);
  EXPECT_NEAR(stamp->scaleX(), 1, 0.01);
  run(0.4);
  EXPECT_NEAR(stamp->scaleX(), 1.2f, 0.05);
  EXPECT_EQ(calls, 0);
  run(0.25);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(stamp->scaleX(), 1);
}

TEST_F(Chains, TheMonsterDropsInBouncesAndEndsWhereItWasPlaced) {
  auto monster = engine::Quad::create(100, 100);
  monster->setPosition(200, 300);
  int calls = 0;
  // The vertical offsets add up to zero (-60 + 60 - 20 + 40 - 20), which is why the monster ends
  // at the y of 300 where it was placed.
  MonsterSlowAction::getInstance().starMovie(monster, {0.6f, 1}, {0, 1}, {-60, 60, -20, 40, -20}, [&] { ++calls; });
  // The starting opacity and scale are set within the call, so the monster does not flash at full
  // size for a frame.
  EXPECT_FLOAT_EQ(monster->alpha(), 0);
  EXPECT_FLOAT_EQ(monster->scaleX(), 0.6f);
  run(0.6);
  EXPECT_NEAR(monster->alpha(), 1, 0.01);
  run(0.4);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(monster->x(), 200, 0.01);
  EXPECT_NEAR(monster->y(), 300, 0.01);
  EXPECT_FLOAT_EQ(monster->scaleX(), 1);
}

}  // namespace
}  // namespace dorvane
