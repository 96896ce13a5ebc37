/*
 * Sends made-up touches into a stage and checks which display objects hear them and in what order.
 * A shared scene puts two overlapping quads under one parent, and a listener on each of the three
 * logs its name when a touch begins on it or below it. The tests change visibility, touchability,
 * clipping or propagation, tap, and compare the log, whose order is the bubbling order from the
 * hit object upwards.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

using namespace engine;

namespace {
struct Scene {
  StagePtr stage = Stage::create(400, 400);
  SpritePtr parent = Sprite::create();
  std::shared_ptr<Quad> bottom = Quad::create(100, 100);
  std::shared_ptr<Quad> top = Quad::create(100, 100);
  std::vector<std::string> log;
  std::vector<Connection> conns;
  Scene() {
    parent->setName("parent");
    bottom->setName("bottom");
    top->setName("top");
    // bottom covers 0 to 100 on both axes and top 50 to 150, so (75, 75) lies in both, (10, 10) in
    // bottom alone and (120, 120) in top alone.
    top->setPosition(50, 50);
    parent->addChild(bottom);
    parent->addChild(top);
    stage->addChild(parent);
    for (auto o : {static_cast<DisplayObject*>(parent.get()), static_cast<DisplayObject*>(bottom.get()),
                   static_cast<DisplayObject*>(top.get())}) {
      // The listener captures this and a raw object pointer, so a Scene must stay where it was
      // built: a copy would still log into the first one.
      conns.push_back(o->addEventListener(Event::TOUCH, [this, o](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (te.getTouch(o, TouchPhase::Began)) log.push_back(o->name());
      }));
    }
  }
  void tap(float x, float y) {
    stage->handleTouch(0, TouchPhase::Began, x, y, 0);
    stage->handleTouch(0, TouchPhase::Ended, x, y, 0);
  }
};
}  // namespace

TEST(Touch, ATapOnOverlappingChildrenReachesTheTopmostAndBubblesToItsParent) {
  Scene s;
  s.tap(75, 75);
  EXPECT_EQ(s.log, (std::vector<std::string>{"top", "parent"}));
}

TEST(Touch, BubblingStopsWhereStopped) {
  Scene s;
  auto stop = s.top->addEventListener(Event::TOUCH, [](Event& e) { e.stopPropagation(); });
  s.tap(75, 75);
  EXPECT_EQ(s.log, (std::vector<std::string>{"top"}));
}

TEST(Touch, InvisibleAndUntouchableObjectsArePassedOver) {
  Scene s;
  s.top->setVisible(false);
  s.tap(75, 75);
  EXPECT_EQ(s.log, (std::vector<std::string>{"bottom", "parent"}));
  s.log.clear();
  s.top->setVisible(true);
  s.top->setTouchable(false);
  s.tap(75, 75);
  EXPECT_EQ(s.log, (std::vector<std::string>{"bottom", "parent"}));
  s.log.clear();
  // An untouchable parent takes its children out too: bottom is still touchable itself, yet
  // nothing is logged.
  s.parent->setTouchable(false);
  s.tap(75, 75);
  EXPECT_TRUE(s.log.empty());
}

TEST(Touch, ATouchStaysWithItsTargetAndSeveralIdsAreTrackedApart) {
  Scene s;
  std::vector<std::pair<int, TouchPhase>> onTop;
  auto c = s.top->addEventListener(Event::TOUCH, [&](Event& e) {
    for (auto* t : static_cast<TouchEvent&>(e).getTouches(s.top.get())) onTop.push_back({t->id, t->phase});
  });
  s.stage->handleTouch(0, TouchPhase::Began, 120, 120, 0);
  s.stage->handleTouch(1, TouchPhase::Began, 10, 10, 0);  // on bottom
  s.stage->handleTouch(0, TouchPhase::Moved, 390, 390, 0);  // off the quad: still its touch
  s.stage->handleTouch(1, TouchPhase::Ended, 10, 10, 0);
  s.stage->handleTouch(0, TouchPhase::Ended, 390, 390, 0);
  EXPECT_EQ(onTop, (std::vector<std::pair<int, TouchPhase>>{
                       {0, TouchPhase::Began}, {0, TouchPhase::Moved}, {0, TouchPhase::Ended}}));
  EXPECT_EQ(s.stage->activeTouches(), 0);
}

TEST(Touch, AClippedSpriteIsNotHitOutsideItsClip) {
  Scene s;
  s.parent->setClipRect(Rectangle{0, 0, 60, 60});
  s.tap(75, 75);
  EXPECT_TRUE(s.log.empty());
  // Inside both the 60 by 60 clip and top, which starts at 50.
  s.tap(55, 55);
  EXPECT_EQ(s.log, (std::vector<std::string>{"top", "parent"}));
}
