/*
 * Plays touches on a headless-style stage through the test driver and checks what a button
 * reports, which skin it shows and how large it measures. Touches go in at stage coordinates,
 * while skin bounds and hit tests are read in the button's own. Reports are counted through
 * connections that each test keeps for as long as it needs them. Where a touch must be told apart
 * from a scroll, the button sits inside a scrolling container.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"

using namespace engine;

namespace {

// Separate counters for the trigger signal, the release signal and the TRIGGERED event, so that a
// report missing from one route shows up.
struct Counts {
  int triggered = 0, released = 0, events = 0;
};

// A 100 x 40 button at (50, 50) on the stage, counting what it reports.
struct ButtonScene {
  std::unique_ptr<TestDriver> d = uitest::makeDriver();
  ButtonPtr b = uitest::button(100, 40, "ok_btn");
  Counts n;
  // Declared last, so it is destroyed first, while the button and the counters its handlers use
  // still exist. The handlers capture this, so a scene must stay where it was built.
  std::vector<Connection> conns;
  ButtonScene() {
    b->setPosition(50, 50);
    d->stage()->addChild(b);
    conns.push_back(b->triggeredSignal.add([this] { n.triggered++; }));
    conns.push_back(b->releaseSignal.add([this] { n.released++; }));
    conns.push_back(b->addEventListener(Event::TRIGGERED, [this](Event&) { n.events++; }));
  }
};

}  // namespace

TEST(Button, TriggersOnlyWhenTheTouchEndsOverIt) {
  struct Step {
    TouchPhase phase;
    float x, y;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int triggered;
  };
  // The button covers x 50 to 150 and y 50 to 90, so (100, 70) is its centre and (300, 300) is
  // well outside.
  const std::vector<Case> cases = {
      {"tap", {{TouchPhase::Began, 100, 70}, {TouchPhase::Ended, 100, 70}}, 1},
      {"moved within", {{TouchPhase::Began, 60, 60}, {TouchPhase::Moved, 140, 80}, {TouchPhase::Ended, 140, 80}}, 1},
      {"lifted outside", {{TouchPhase::Began, 100, 70}, {TouchPhase::Moved, 300, 300}, {TouchPhase::Ended, 300, 300}},
       0},
      {"out and back",
       {{TouchPhase::Began, 100, 70},
        {TouchPhase::Moved, 300, 70},
        {TouchPhase::Moved, 110, 70},
        {TouchPhase::Ended, 110, 70}},
       1},
      {"began elsewhere", {{TouchPhase::Began, 300, 300}, {TouchPhase::Moved, 100, 70}, {TouchPhase::Ended, 100, 70}},
       0},
  };
  for (const auto& c : cases) {
    // A new scene for each case starts the counts at zero and leaves no touch from the case
    // before.
    ButtonScene s;
    for (const auto& st : c.steps) {
      s.d->app().injectTouch(0, st.phase, st.x, st.y);
      s.d->runFrames(1);
    }
    EXPECT_EQ(s.n.triggered, c.triggered) << c.what;
    EXPECT_EQ(s.n.events, c.triggered) << c.what;
    // The release is reported for every touch that began on the button, wherever it ended.
    EXPECT_EQ(s.n.released, std::string(c.what) == "began elsewhere" ? 0 : 1) << c.what;
    EXPECT_EQ(s.b->state(), ButtonState::Up) << c.what;
  }
}

TEST(Button, ShowsItsDownSkinWhilePressedAndShrinksWithoutOne) {
  ButtonScene s;
  auto down = uitest::skin(100, 40, 0x404040, "down");
  s.b->setDownSkin(down);
  s.d->app().injectTouch(0, TouchPhase::Began, 100, 70);
  // No frame runs between the touch and this check: the skin must change as the touch is
  // delivered.
  EXPECT_EQ(s.b->currentSkin(), down);
  EXPECT_EQ(s.b->state(), ButtonState::Down);
  s.d->app().injectTouch(0, TouchPhase::Moved, 300, 300);
  EXPECT_EQ(s.b->currentSkin(), s.b->upSkin()) << "moved off, it looks released";
  s.d->app().injectTouch(0, TouchPhase::Ended, 300, 300);

  s.b->setDownSkin(nullptr);
  s.d->app().injectTouch(0, TouchPhase::Began, 100, 70);
  // With no down skin the up skin stays on show while pressed, and the shrinking alone marks the
  // press.
  EXPECT_EQ(s.b->currentSkin(), s.b->upSkin());
  // The face shrinks around the centre: its bounds stay centred on the button.
  Rectangle face = s.b->currentSkin()->getBounds(s.b.get());
  EXPECT_LT(face.width, 100.0f);
  // In the button's own coordinates the middle of its 100 points is 50, whatever its place on the
  // stage.
  EXPECT_NEAR(face.x + face.width / 2, 50.0f, 0.01f);
  s.d->app().injectTouch(0, TouchPhase::Ended, 100, 70);
  face = s.b->currentSkin()->getBounds(s.b.get());
  EXPECT_FLOAT_EQ(face.width, 100.0f);
  // Two presses were made, but the first was lifted at (300, 300), so only the second counts.
  EXPECT_EQ(s.n.triggered, 1);

  // A mouse over it without a button pressed shows the hover skin until it leaves.
  auto hover = uitest::skin(100, 40, 0xa0a0a0, "hover");
  s.b->setHoverSkin(hover);
  s.d->app().injectTouch(0, TouchPhase::Hover, 90, 60);
  EXPECT_EQ(s.b->currentSkin(), hover);
  s.d->app().injectTouch(0, TouchPhase::Hover, 300, 300);
  EXPECT_EQ(s.b->currentSkin(), s.b->upSkin());
}

TEST(Button, ADisabledButtonNeitherPressesNorTriggers) {
  ButtonScene s;
  auto disabled = uitest::skin(100, 40, 0x202020, "disabled");
  s.b->setDisabledSkin(disabled);
  s.b->setEnabled(false);
  EXPECT_EQ(s.b->currentSkin(), disabled);
  s.d->tap(s.b);
  EXPECT_EQ(s.n.triggered, 0);
  s.b->setEnabled(true);
  s.d->tap(s.b);
  EXPECT_EQ(s.n.triggered, 1);
}

TEST(Button, StretchesItsSkinsToItsSizeAndTakesTouchesOverItsTouchArea) {
  auto d = uitest::makeDriver();
  auto b = uitest::button(50, 20, "small_btn");
  // Read before setSize, as the explicit size replaces the one taken from the 50 x 20 skin.
  EXPECT_FLOAT_EQ(b->width(), 50.0f) << "without a size it takes its up skin's";
  b->setSize(200, 80);
  d->stage()->addChild(b);
  EXPECT_FLOAT_EQ(b->width(), 200.0f);
  Rectangle skinBounds = b->currentSkin()->getBounds(b.get());
  EXPECT_FLOAT_EQ(skinBounds.width, 200.0f);
  EXPECT_FLOAT_EQ(skinBounds.height, 80.0f);
  EXPECT_FLOAT_EQ(b->scaleX(), 1.0f) << "sizing a control does not scale it";

  // A transparent skin still takes touches: the whole area belongs to the button, and the touch
  // area can grow past what it draws.
  b->upSkin()->setVisible(false);
  EXPECT_NE(b->hitTest({190, 70}), nullptr);
  EXPECT_EQ(b->hitTest({-10, 40}), nullptr);
  // The minimum is 40 wider than the button, so the area reaches past the left edge and takes in x
  // = -10. The height of 80 adds nothing.
  b->setMinTouchSize(240, 80);
  EXPECT_NE(b->hitTest({-10, 40}), nullptr);
}

TEST(Button, ALabelOnlyButtonMeasuresItsText) {
  auto d = uitest::makeDriver();
  auto b = Button::create();
  b->setLabel("确定");
  b->setFontSize(20);
  b->setPadding(5);
  // Two full-width characters at size 20 take about 40 points, and the padding adds 5 on each
  // side.
  EXPECT_GT(b->width(), 40.0f);
  EXPECT_GT(b->height(), 20.0f);
  EXPECT_EQ(b->labelField().text(), "确定");
}

TEST(Button, ADragThatScrollsItsContainerDoesNotTriggerIt) {
  auto d = uitest::makeDriver();
  auto sc = ScrollContainer::create();
  sc->setSize(300, 200);
  d->stage()->addChild(sc);
  auto b = uitest::button(300, 60, "row_btn");
  sc->addContent(b);
  sc->addContent(uitest::skin(300, 1000, 0x000000));
  // The tall skin was added second and would lie over the button and take its touches, so the
  // button moves to the front. The skin is still needed: its 1000 points in a 200 high view give
  // the container something to scroll.
  sc->content()->setChildIndex(b.get(), 1);
  int triggered = 0, released = 0;
  auto c1 = b->triggeredSignal.add([&] { triggered++; });
  auto c2 = b->releaseSignal.add([&] { released++; });

  d->dragAt(150, 30, 0, -80, 8);
  EXPECT_EQ(triggered, 0);
  // The drag cancels the trigger but not the release, so a listener that reacted to the press
  // still hears its end.
  EXPECT_EQ(released, 1);
  EXPECT_GT(sc->verticalScrollPosition(), 0.0f);
  EXPECT_EQ(b->state(), ButtonState::Up);
  // Let the throw end: a touch on moving content only stops it.
  ASSERT_TRUE(d->runUntil([&] { return !sc->isScrolling(); }, 600));

  // A wobble shorter than the drag distance is still a tap.
  sc->setVerticalScrollPosition(0);
  // Back at position 0 the button is under (150, 30) again. The finger ends at (153, 27), too
  // short a way to become a scroll.
  d->dragAt(150, 30, 3, -3, 3);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(released, 2);
}
