// The per-frame event goes only into subtrees where something listens to it; every listener is
// still reached, in the order of the tree, however listeners come and go and subtrees move.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

using namespace engine;

namespace {
void frame(Stage& stage) {
  Event e(Event::ENTER_FRAME);
  stage.broadcastEvent(e);
}
}  // namespace

TEST(FrameBroadcast, CountsFollowListenersAndSubtreesAndEveryListenerRunsInTreeOrder) {
  auto stage = Stage::create(100, 100);
  auto left = Sprite::create(), right = Sprite::create(), deep = Sprite::create();
  auto leaf = Quad::create(5, 5), quiet = Quad::create(5, 5);
  stage->addChild(left);
  stage->addChild(right);
  left->addChild(deep);
  deep->addChild(leaf);
  right->addChild(quiet);
  std::vector<std::string> heard;
  auto onLeaf = leaf->addEventListener(Event::ENTER_FRAME, [&](Event&) { heard.push_back("leaf"); });
  auto onRight = right->addEventListener(Event::ENTER_FRAME, [&](Event&) { heard.push_back("right"); });
  auto other = leaf->addEventListener(Event::TOUCH, [](Event&) {});
  EXPECT_EQ(stage->frameListenersBelow(), 2);
  EXPECT_EQ(left->frameListenersBelow(), 1);
  EXPECT_EQ(quiet->frameListenersBelow(), 0) << "other types do not count";
  frame(*stage);
  EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "right"}));

  // A subtree moved takes its listeners along; one removed takes them away.
  right->addChild(deep);
  EXPECT_EQ(left->frameListenersBelow(), 0);
  EXPECT_EQ(right->frameListenersBelow(), 2);
  EXPECT_EQ(stage->frameListenersBelow(), 2);
  heard.clear();
  frame(*stage);
  EXPECT_EQ(heard, (std::vector<std::string>{"right", "leaf"}));
  auto held = right->removeChild(deep);
  EXPECT_EQ(stage->frameListenersBelow(), 1);
  EXPECT_EQ(held->frameListenersBelow(), 1) << "still its own";
  left->addChild(held);
  EXPECT_EQ(stage->frameListenersBelow(), 2);

  // Listeners that go: disconnected, removed by type, run once, dropped with the object's
  // listeners; one added while the frame is sent is reached in the same frame when it lies ahead.
  onRight.disconnect();
  EXPECT_EQ(stage->frameListenersBelow(), 1);
  auto once = quiet->addEventListenerOnce(Event::ENTER_FRAME, [&](Event&) { heard.push_back("once"); });
  Connection late;
  auto adder = leaf->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    if (!late.connected()) late = quiet->addEventListener(Event::ENTER_FRAME, [&](Event&) { heard.push_back("late"); });
  });
  heard.clear();
  frame(*stage);
  EXPECT_EQ(heard, (std::vector<std::string>{"leaf", "once", "late"}));
  EXPECT_EQ(quiet->frameListenersBelow(), 1) << "the one-time listener went";
  EXPECT_EQ(stage->frameListenersBelow(), 3);
  quiet->removeEventListeners(Event::ENTER_FRAME);
  leaf->removeEventListeners();
  EXPECT_EQ(stage->frameListenersBelow(), 0);
  heard.clear();
  frame(*stage);
  EXPECT_TRUE(heard.empty());
}

TEST(FrameBroadcast, AnObjectGoneWithItsListenersLeavesNoCountBehind) {
  auto stage = Stage::create(100, 100);
  auto box = Sprite::create();
  stage->addChild(box);
  Connection kept;
  {
    auto leaf = Quad::create(5, 5);
    kept = leaf->addEventListener(Event::ENTER_FRAME, [](Event&) {});
    box->addChild(leaf);
    EXPECT_EQ(stage->frameListenersBelow(), 1);
    leaf->removeFromParent(true);
    EXPECT_EQ(stage->frameListenersBelow(), 0) << "disposed: its listeners went";
    leaf->addEventListener(Event::ENTER_FRAME, [](Event&) {}).release();
    box->addChild(leaf);
    EXPECT_EQ(stage->frameListenersBelow(), 1);
    leaf->removeFromParent();
  }
  // The handle outlives the object: disconnecting it changes no count.
  kept.disconnect();
  EXPECT_EQ(stage->frameListenersBelow(), 0);
  EXPECT_EQ(box->frameListenersBelow(), 0);
}
