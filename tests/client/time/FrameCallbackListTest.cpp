// Functions run once per display frame on the display root's frame event.

#include <gtest/gtest.h>

#include "engine/display/Sprite.h"
#include "engine/testing/TestDriver.h"
#include "system/manager/FrameCallbackList.h"

namespace dorvane {
namespace {

class FrameList : public ::testing::Test {
 protected:
  void SetUp() override {
    root = engine::Sprite::create();
    driver.stage()->addChild(root);
    // The list is shared between cases, so leftover functions and a leftover pause are cleared
    // before the new root is bound. Binding works only because the previous case's root is gone by
    // then.
    list().removeAll();
    list().run();
    list().initState(root);
  }
  void TearDown() override { list().removeAll(); }
  static FrameCallbackList& list() { return FrameCallbackList::getInstance(); }

  engine::TestDriver driver;
  std::shared_ptr<engine::Sprite> root;
};

TEST_F(FrameList, AFunctionAddedTwiceRunsOncePerFrameAndOneRemoveDetaches) {
  int calls = 0;
  int key = 0;
  list().add(&key, [&] { ++calls; });
  // The key's address is the identity. A second add under it is ignored and does not replace the
  // first function, or the total would be 300 and not 3.
  list().add(&key, [&] { calls += 100; });
  driver.runFrames(3);
  EXPECT_EQ(calls, 3);
  list().remove(&key);
  EXPECT_FALSE(list().attached());
  EXPECT_EQ(root->numListeners(engine::Event::ENTER_FRAME), 0u);
  driver.runFrames(2);
  EXPECT_EQ(calls, 3);
}

TEST_F(FrameList, AnEmptyFunctionRegistersNothingButAttaches) {
  int key = 0;
  // Attaching does not depend on a function being stored, so the size stays 0 while the root
  // already has its listener.
  list().add(&key, nullptr);
  EXPECT_EQ(list().size(), 0u);
  EXPECT_TRUE(list().attached());
  EXPECT_EQ(root->numListeners(engine::Event::ENTER_FRAME), 1u);
  list().add(&key, nullptr);
  EXPECT_EQ(root->numListeners(engine::Event::ENTER_FRAME), 1u) << "attaching twice leaves one listener";
}

TEST_F(FrameList, FunctionsRunInTheOrderAddedAndNotWhilePaused) {
  std::string order;
  int a = 0, b = 0;
  list().add(&a, [&] { order += "a"; });
  list().add(&b, [&] { order += "b"; });
  driver.runFrames(1);
  list().pause();
  // Frames passed while paused are not made up later: only the first and the last frame add ab.
  driver.runFrames(2);
  EXPECT_TRUE(list().attached());
  list().run();
  driver.runFrames(1);
  EXPECT_EQ(order, "abab");
}

TEST_F(FrameList, AFunctionMayRemoveItselfAndAddOthersDuringAFrame) {
  std::string order;
  int a = 0, b = 0, c = 0;
  list().add(&a, [&] {
    order += "a";
    list().remove(&a);
    list().add(&c, [&] { order += "c"; });
  });
  bool first = true;
  list().add(&b, [&] {
    order += "b";
    // The guard makes the swap happen once. In the first frame a adds c and b replaces it, giving
    // ab; in the second b runs, then the replacement, giving bC.
    if (!first) return;
    first = false;
    list().remove(&c);  // c was added during this frame and has not run
    list().add(&c, [&] { order += "C"; });
  });
  driver.runFrames(1);
  EXPECT_EQ(order, "ab") << "an added function first runs on the next frame";
  driver.runFrames(1);
  EXPECT_EQ(order, "abbC");
}

TEST_F(FrameList, TheRootIsBoundOnceWhileItLives) {
  auto other = engine::Sprite::create();
  list().initState(other);
  // The first root is still alive, so the second call changes nothing.
  EXPECT_EQ(list().game(), root);
}

}  // namespace
}  // namespace dorvane
