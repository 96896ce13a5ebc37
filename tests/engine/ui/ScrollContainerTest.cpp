/*
 * Drives a 300 by 200 scroll viewport with synthetic touches on a frame-stepped driver and checks
 * where the content ends up. Each test builds its own ScrollScene, makes a gesture or calls a
 * scroll method, and steps frames, since throws, springs and eased moves on the stage advance only
 * as frames run. Resting positions are read after isScrolling() has turned false. A finger moving
 * up raises the vertical position, and a position below zero means the content is pulled past its
 * start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ScrollContainer.h"

using namespace engine;

namespace {

// A 300 x 200 viewport at (0, 0) over content of the given size.
struct ScrollScene {
  // Members are destroyed in reverse order, so the driver and its stage outlive the container and
  // the connection.
  std::unique_ptr<TestDriver> d = uitest::makeDriver();
  ScrollContainerPtr sc = ScrollContainer::create();
  int completes = 0;
  Connection conn;
  explicit ScrollScene(float contentW = 300, float contentH = 2000) {
    sc->setSize(300, 200);
    sc->addContent(uitest::skin(contentW, contentH, 0x204060));
    d->stage()->addChild(sc);
    // The listener captures this, so a scene must stay where it was constructed; the tests keep it
    // as a local.
    conn = sc->scrollCompleteSignal.add([this] { completes++; });
  }
  // The result has to be asserted: if the motion has not ended, a position read afterwards is not
  // a resting one.
  bool settle() {
    return d->runUntil([this] { return !sc->isScrolling(); }, 1200);
  }
};

}  // namespace

TEST(ScrollContainer, AThrownDragKeepsMovingAfterReleaseAndComesToRestInsideItsBounds) {
  ScrollScene s;
  // The range is content less viewport: 2000 - 200 = 1800 down, and 300 - 300 = 0 across.
  EXPECT_FLOAT_EQ(s.sc->maxVerticalScrollPosition(), 1800.0f);
  EXPECT_FLOAT_EQ(s.sc->maxHorizontalScrollPosition(), 0.0f);
  s.d->dragAt(150, 180, 0, -150, 6);
  const float released = s.sc->verticalScrollPosition();
  // The finger travels 150 points, but the first few go into recognising the drag, so the check
  // asks only for more than 100.
  EXPECT_GT(released, 100.0f);
  s.d->runFrames(5);
  EXPECT_GT(s.sc->verticalScrollPosition(), released) << "it keeps going after the finger left";
  ASSERT_TRUE(s.settle());
  const float rest = s.sc->verticalScrollPosition();
  EXPECT_GT(rest, released);
  EXPECT_LE(rest, s.sc->maxVerticalScrollPosition());
  // Drag and throw count as one scroll, so completion is reported once, at the final rest.
  EXPECT_EQ(s.completes, 1);
  EXPECT_EQ(s.sc->numListeners(Event::ENTER_FRAME), 0u) << "no frame listener once at rest";
  // Scrolling moves the content itself, by the negative of the position.
  EXPECT_FLOAT_EQ(s.sc->content()->y(), -rest);
}

TEST(ScrollContainer, PulledPastAnEdgeItGivesElasticallyAndSpringsBackExactly) {
  ScrollScene s;
  auto& app = s.d->app();
  // The touch is injected step by step, not with dragAt, so that the finger can rest before it
  // lifts.
  app.injectTouch(0, TouchPhase::Began, 150, 20);
  for (int i = 1; i <= 10; ++i) {
    // A frame between moves spreads the pull over time, 16 points a frame, ending at y = 20 + 160
    // = 180.
    s.d->runFrames(1);
    app.injectTouch(0, TouchPhase::Moved, 150, 20 + 16.0f * i);
  }
  // 160 points down, less the drag distance, at a third.
  EXPECT_NEAR(s.sc->verticalScrollPosition(), -(160.0f - 6.0f - 1.0f) * 0.33f, 6.0f);
  // Of the 160 points about 153 count, and 153 * 0.33 is roughly 50, negative because the content
  // is pulled before its start.
  EXPECT_LT(s.sc->verticalScrollPosition(), -40.0f);
  // Held still before release: no throw, just the spring.
  s.d->runFrames(10);
  // Lifts where the last move left it, so the release adds no movement of its own.
  app.injectTouch(0, TouchPhase::Ended, 150, 180);
  ASSERT_TRUE(s.settle());
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), 0.0f);

  // Thrown hard at the far end, it runs past the edge and comes back to it.
  s.sc->setVerticalScrollPosition(1700);
  // Only 100 points remain before the 1800 limit, so a drag of 180 crosses it while the finger is
  // still down.
  s.d->dragAt(150, 190, 0, -180, 4);
  float furthest = 0;
  // The predicate also samples the peak, because the overshoot can no longer be seen once the
  // content has settled.
  ASSERT_TRUE(s.d->runUntil([&] {
    furthest = std::max(furthest, s.sc->verticalScrollPosition());
    return !s.sc->isScrolling();
  }));
  EXPECT_GT(furthest, 1800.0f);
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), 1800.0f);
}

TEST(ScrollContainer, ScrollPoliciesDecideWhichAxesMove) {
  struct Case {
    const char* what;
    float contentW, contentH;
    ScrollPolicy h, v;
    bool movesH, movesV;
  };
  const std::vector<Case> cases = {
      {"auto, tall content", 300, 2000, ScrollPolicy::Auto, ScrollPolicy::Auto, false, true},
      {"auto, wide content", 900, 200, ScrollPolicy::Auto, ScrollPolicy::Auto, true, false},
      {"vertical off", 300, 2000, ScrollPolicy::Auto, ScrollPolicy::Off, false, false},
      {"auto, content fits", 100, 100, ScrollPolicy::Auto, ScrollPolicy::Auto, false, false},
      {"on, content fits", 100, 100, ScrollPolicy::On, ScrollPolicy::On, true, true},
  };
  for (const auto& c : cases) {
    ScrollScene s(c.contentW, c.contentH);
    s.sc->setHorizontalScrollPolicy(c.h);
    s.sc->setVerticalScrollPolicy(c.v);
    auto& app = s.d->app();
    // The drag is an even diagonal, 100 points on both axes, so only content size and policy can
    // decide which axis moves.
    app.injectTouch(0, TouchPhase::Began, 150, 150);
    for (int i = 1; i <= 5; ++i) {
      s.d->runFrames(1);
      app.injectTouch(0, TouchPhase::Moved, 150 - 20.0f * i, 150 - 20.0f * i);
    }
    // Read while the finger is down: content that fits has a range of 0, so under On its offset is
    // pure elastic pull and is gone after release.
    EXPECT_EQ(s.sc->horizontalScrollPosition() != 0, c.movesH) << c.what;
    EXPECT_EQ(s.sc->verticalScrollPosition() != 0, c.movesV) << c.what;
    // With no axis free to move, the container does not take the touch as a drag at all.
    EXPECT_EQ(s.sc->isDragging(), c.movesH || c.movesV) << c.what;
    app.injectTouch(0, TouchPhase::Ended, 50, 50);
    ASSERT_TRUE(s.settle()) << c.what;
    // Content that fits springs back; content that is larger rests inside its range.
    EXPECT_GE(s.sc->verticalScrollPosition(), 0.0f) << c.what;
    EXPECT_LE(s.sc->verticalScrollPosition(), s.sc->maxVerticalScrollPosition()) << c.what;
    EXPECT_LE(s.sc->horizontalScrollPosition(), s.sc->maxHorizontalScrollPosition()) << c.what;
  }
}

TEST(ScrollContainer, ATouchOnMovingContentStopsItAndIsNoTap) {
  ScrollScene s;
  // The button covers the whole content, so a tap anywhere in the viewport lands on it wherever
  // the content has scrolled.
  auto b = uitest::button(300, 2000, "under_btn");
  s.sc->addContent(b);
  int taps = 0;
  auto conn = b->triggeredSignal.add([&] { taps++; });
  s.d->dragAt(150, 180, 0, -150, 6);
  s.d->runFrames(3);
  // The throw must still be running here, or the next tap would be an ordinary one and the test
  // would prove nothing.
  ASSERT_TRUE(s.sc->isScrolling());
  s.d->tapAt(150, 100);
  const float stopped = s.sc->verticalScrollPosition();
  // Thirty frames would show any motion that had merely been slowed by the touch.
  s.d->runFrames(30);
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), stopped);
  EXPECT_EQ(taps, 0);
  s.d->tapAt(150, 100);
  EXPECT_EQ(taps, 1) << "content at rest takes taps";
}

TEST(ScrollContainer, SnapsToPagesAndEasesToAPositionOnTheFrameClock) {
  ScrollScene s;
  s.sc->setSnapToPages(true);
  // Pages are half the viewport height here, so page size and viewport size cannot be mistaken for
  // each other.
  s.sc->setPageHeight(100);
  // A slow drag of 130 points, held before release: rests on the nearest page.
  auto& app = s.d->app();
  app.injectTouch(0, TouchPhase::Began, 150, 180);
  for (int i = 1; i <= 20; ++i) {
    s.d->runFrames(1);
    app.injectTouch(0, TouchPhase::Moved, 150, 180 - 6.8f * i);
  }
  s.d->runFrames(12);
  app.injectTouch(0, TouchPhase::Ended, 150, 44);
  ASSERT_TRUE(s.settle());
  // The finger moved 6.8 * 20 = 136 points, about 130 after the drag distance, which is nearer to
  // 100 than to 200.
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), 100.0f);
  EXPECT_EQ(s.sc->verticalPageIndex(), 1);
  // 1800 / 100 gives 18 steps, plus the first page.
  EXPECT_EQ(s.sc->verticalPageCount(), 19);

  // An eased move takes its duration in frames exactly and reports each step.
  int scrolls = 0;
  // Connected after the snap has settled, so the count covers the eased move alone.
  auto conn = s.sc->scrollSignal.add([&] { scrolls++; });
  s.sc->scrollToPosition(0, 700, 0.5);
  // Half a second is 30 frames: after 29 the move is still short, and the thirtieth lands exactly.
  s.d->runFrames(29);
  EXPECT_LT(s.sc->verticalScrollPosition(), 700.0f);
  s.d->runFrames(1);
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), 700.0f);
  EXPECT_FALSE(s.sc->isScrolling());
  EXPECT_EQ(scrolls, 30);
  // Page 99 would start at 9900. No frame is run before the check, so without a duration the jump
  // is immediate.
  s.sc->scrollToPageIndex(0, 99);
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), 1800.0f) << "a page past the end goes to the end";
}

TEST(ScrollContainer, NestedScrollersEachTakeTheDragAlongTheirOwnAxis) {
  ScrollScene s;
  auto inner = ScrollContainer::create();
  // The inner viewport can move only across (1200 - 300 = 900) and the outer only down, so the
  // direction of a drag decides who takes it.
  inner->setSize(300, 100);
  inner->setPosition(0, 50);
  inner->addContent(uitest::skin(1200, 100, 0x806020));
  s.sc->addContent(inner);
  s.d->dragAt(150, 100, -120, 0, 6);
  EXPECT_GT(inner->horizontalScrollPosition(), 0.0f);
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), 0.0f);
  // The inner scroller has to rest first; otherwise its position would still be changing when it
  // is saved for the comparison below.
  ASSERT_TRUE(s.d->runUntil([&] { return !inner->isScrolling(); }));
  const float innerAt = inner->horizontalScrollPosition();
  // Starts at the same point as before, which is still over the inner scroller because the outer
  // one has not moved.
  s.d->dragAt(150, 100, 0, -80, 6);
  EXPECT_GT(s.sc->verticalScrollPosition(), 0.0f);
  EXPECT_FLOAT_EQ(inner->horizontalScrollPosition(), innerAt);
}

TEST(ScrollContainer, LeavingTheStageFinishesTheMotionAndDropsTheFrameListener) {
  ScrollScene s;
  s.d->dragAt(150, 180, 0, -150, 6);
  ASSERT_TRUE(s.sc->isScrolling());
  s.sc->removeFromParent();
  // No frame runs between removal and these checks, so the clean-up has to happen within
  // removeFromParent().
  EXPECT_FALSE(s.sc->isScrolling());
  EXPECT_EQ(s.sc->numListeners(Event::ENTER_FRAME), 0u);
  EXPECT_GE(s.sc->verticalScrollPosition(), 0.0f);
  EXPECT_LE(s.sc->verticalScrollPosition(), 1800.0f);
  // Off the stage an eased move happens at once: no frames would carry it.
  s.sc->scrollToPosition(0, 300, 1.0);
  EXPECT_FLOAT_EQ(s.sc->verticalScrollPosition(), 300.0f);

  // A viewport of no size over no content is inert.
  auto empty = ScrollContainer::create();
  s.d->stage()->addChild(empty);
  s.d->dragAt(10, 10, 50, 50, 3);
  s.d->runFrames(5);
  EXPECT_FLOAT_EQ(empty->verticalScrollPosition(), 0.0f);
  EXPECT_EQ(empty->verticalPageCount(), 1);
}
