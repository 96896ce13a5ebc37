#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/ToggleSwitch.h"

using namespace engine;

TEST(ToggleSwitch, ATapSlidesTheThumbOverOnTheFrameClock) {
  auto d = uitest::makeDriver();
  auto sw = ToggleSwitch::create();
  sw->setPosition(50, 50);
  d->stage()->addChild(sw);
  std::vector<bool> changes;
  auto c = sw->changeSignal.add([&](bool on) { changes.push_back(on); });
  EXPECT_FALSE(sw->isSelected());
  EXPECT_FLOAT_EQ(sw->width(), 80.0f);
  EXPECT_FLOAT_EQ(sw->thumb()->x(), 0.0f);
  EXPECT_TRUE(sw->offLabel().visible());

  d->tap(sw);
  EXPECT_TRUE(sw->isSelected());
  d->runFrames(4);
  EXPECT_GT(sw->thumb()->x(), 0.0f);
  EXPECT_LT(sw->thumb()->x(), 48.0f);
  // 48 points in 0.15 s: nine frames.
  d->runFrames(5);
  EXPECT_FLOAT_EQ(sw->thumb()->x(), 48.0f);
  EXPECT_TRUE(sw->onLabel().visible());
  EXPECT_EQ(sw->numListeners(Event::ENTER_FRAME), 0u);
  EXPECT_EQ(changes, (std::vector<bool>{true}));

  sw->setSelected(false);
  EXPECT_FLOAT_EQ(sw->thumb()->x(), 0.0f) << "set by code it jumps";
  // A larger thumb travels less.
  sw->thumb()->setUpSkin(uitest::skin(40, 40, 0xeeeeee));
  sw->setSelected(true);
  EXPECT_FLOAT_EQ(sw->thumb()->x(), 40.0f);
  EXPECT_FLOAT_EQ(sw->height(), 40.0f) << "the switch is as tall as its thumb";
  sw->setOnText("开");
  sw->setOffText("关");
  EXPECT_EQ(sw->offLabel().text(), "关");
}

TEST(ToggleSwitch, TheThumbFollowsADragAndTheSwitchSettlesOnItsSide) {
  auto d = uitest::makeDriver();
  auto sc = ScrollContainer::create();
  sc->setSize(300, 300);
  sc->addContent(uitest::skin(300, 900, 0x000000));
  d->stage()->addChild(sc);
  auto sw = ToggleSwitch::create();
  sw->setPosition(20, 20);
  sc->addContent(sw);
  // Thumb at (20..52, 20..52): dragged 20 points right it is short of the middle and goes back.
  d->dragAt(36, 36, 20, 0, 5);
  EXPECT_FALSE(sw->isSelected());
  d->runFrames(12);
  EXPECT_FLOAT_EQ(sw->thumb()->x(), 0.0f);
  // Dragged 40 points (a little up too), it is past the middle: on, and the container stays put.
  d->dragAt(36, 36, 40, -10, 5);
  EXPECT_TRUE(sw->isSelected());
  d->runFrames(12);
  EXPECT_FLOAT_EQ(sw->thumb()->x(), 48.0f);
  EXPECT_FLOAT_EQ(sc->verticalScrollPosition(), 0.0f);
  // A vertical drag scrolls the container and does not toggle.
  d->dragAt(36, 36, 0, 60, 5);
  EXPECT_TRUE(sw->isSelected());
  EXPECT_NE(sc->verticalScrollPosition(), 0.0f);
}
