// The window fitted to the display and the stage fitted to the window: window sizes for usable
// areas and given scales, and window points mapped back to stage points through resizes.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/display/Quad.h"
#include "engine/display/TouchEvent.h"
#include "engine/runtime/AppOptions.h"
#include "engine/runtime/WindowFit.h"
#include "engine/testing/TestDriver.h"

namespace engine {
namespace {

TEST(WindowFit, TheWindowOpensAtTheLargestScaleUpToOneThatFitsTheUsableArea) {
  struct Case {
    int stageW, stageH, usableW, usableH;
    double given;
    int windowW, windowH;
  };
  const Case cases[] = {
      {768, 1024, 1366, 768, 0, 576, 768},    // a laptop: three quarters
      {768, 1024, 1920, 1160, 0, 768, 1024},  // room to spare: never above 1
      {768, 1024, 800, 600, 0, 450, 600},
      {768, 1024, 400, 2000, 0, 400, 533},    // a narrow area limits the width
      {1024, 768, 1366, 700, 0, 933, 700},    // a landscape device
      {768, 1024, 1366, 768, 0.5, 384, 512},  // --window-scale wins over the fit
      {640, 960, 1366, 768, 1.5, 960, 1440},
  };
  for (const Case& c : cases) {
    WindowFit fit(c.stageW, c.stageH);
    fit.open(c.usableW, c.usableH, c.given);
    EXPECT_EQ(fit.windowWidth(), c.windowW) << c.stageW << "x" << c.stageH << " in " << c.usableW << "x" << c.usableH;
    EXPECT_EQ(fit.windowHeight(), c.windowH) << c.stageW << "x" << c.stageH << " in " << c.usableW << "x" << c.usableH;
  }
}

TEST(WindowFit, WindowPointsMapToStagePointsAndResizesKeepTheAspectWithBars) {
  WindowFit fit(768, 1024);
  fit.open(1366, 768);
  ASSERT_EQ(fit.windowWidth(), 576);
  ASSERT_EQ(fit.windowHeight(), 768);
  struct Case {
    int windowW, windowH;
    float wx, wy, sx, sy;
  };
  const Case cases[] = {
      {576, 768, 288, 384, 384, 512},  // the middle
      {576, 768, 0, 0, 0, 0},
      {576, 768, 576, 768, 768, 1024},
      {384, 512, 192, 256, 384, 512},  // resized to half: the same mapping of the picture
      {384, 512, 96, 128, 192, 256},
      {800, 512, 400, 256, 384, 512},  // wider: bars of 208 at the sides
      {800, 512, 208, 0, 0, 0},
      {384, 900, 192, 450, 384, 512},  // taller: bars of 194 above and below
      {384, 900, 0, 194, 0, 0},
  };
  for (const Case& c : cases) {
    fit.resize(c.windowW, c.windowH);
    const SDL_FPoint p = fit.toStage(c.wx, c.wy);
    EXPECT_NEAR(p.x, c.sx, 0.01) << c.windowW << "x" << c.windowH << " at " << c.wx << "," << c.wy;
    EXPECT_NEAR(p.y, c.sy, 0.01) << c.windowW << "x" << c.windowH << " at " << c.wx << "," << c.wy;
  }
  // A point in a bar lies off the stage.
  fit.resize(800, 512);
  EXPECT_LT(fit.toStage(100, 256).x, 0);
}

TEST(WindowFit, ATapAtAWindowPointReachesTheStagePointUnderItThroughTheMainLoop) {
  TestDriver driver;
  Application& app = driver.app();
  app.windowFit().open(1366, 768);  // as on a display with this usable area
  auto target = Quad::create(4, 4, 0xff0000);
  target->setPosition(382, 510);
  app.stage()->addChild(target);
  std::vector<Point> began;
  auto listener = target->addEventListener(Event::TOUCH, [&](Event& e) {
    auto& touch = static_cast<TouchEvent&>(e);
    if (const Touch* t = touch.getTouch(target.get(), TouchPhase::Began)) began.push_back({t->globalX, t->globalY});
  });
  auto click = [&](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    driver.runFrames(1);
  };
  click(288, 384);
  ASSERT_EQ(began.size(), 1u) << "the tap missed the stage's middle";
  EXPECT_NEAR(began[0].x, 384, 0.01);
  EXPECT_NEAR(began[0].y, 512, 0.01);

  // The window made smaller, as a resize reports it: the middle is still the middle.
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resized.window.data1 = 384;
  resized.window.data2 = 512;
  SDL_PushEvent(&resized);
  driver.runFrames(1);
  EXPECT_EQ(app.windowFit().windowWidth(), 384);
  click(192, 256);
  ASSERT_EQ(began.size(), 2u) << "the tap missed after the resize";
  EXPECT_NEAR(began[1].x, 384, 0.01);
  EXPECT_NEAR(began[1].y, 512, 0.01);
  click(288, 384);  // the old middle is now the stage's lower right
  EXPECT_EQ(began.size(), 2u);
}

TEST(WindowFit, TheWindowScaleOptionTakesANumberFromATenthToFour) {
  std::string err;
  auto o = AppOptions::parse({"--window-scale", "0.5"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_DOUBLE_EQ(o->windowScale, 0.5);
  EXPECT_DOUBLE_EQ(AppOptions::parse({}, err)->windowScale, 0.0) << "fits the display unless given";
  for (const char* bad : {"0", "-1", "5", "half", ""}) {
    err.clear();
    EXPECT_FALSE(AppOptions::parse({"--window-scale", bad}, err)) << bad;
    EXPECT_NE(err.find("--window-scale"), std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace engine
