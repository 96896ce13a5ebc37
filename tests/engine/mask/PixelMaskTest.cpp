/*
 * Renders a display object whose content shows through the pixels of a mask, and checks colours,
 * rebuild counts, touches and bounds. Most tests build a driver and one shared scene, run frames,
 * then read single pixels back from a screenshot or tap at stage positions. The composited picture
 * is kept between frames, so a change has to mark the object dirty and a frame has to run before a
 * screenshot can show it. The last two tests need no driver: one asks for bounds, the other draws
 * through a counting backend.
 */
#include <unistd.h>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderBackend.h"
#include "engine/display/TouchEvent.h"
#include "engine/mask/PixelMaskDisplayObject.h"
#include "engine/testing/TestDriver.h"
#include "engine/vector/VectorCanvas.h"

using namespace engine;

namespace {

// The frame as the player sees it, read from a headless screenshot.
class Shot {
 public:
  explicit Shot(TestDriver& driver) {
    // The process id in the name keeps test processes that run side by side from overwriting each
    // other's screenshot.
    const auto path = (std::filesystem::temp_directory_path() / ("dorvane_mask_test_" + std::to_string(::getpid()) + ".png")).string();
    if (driver.screenshot(path)) {
      SDL_Surface* s = IMG_Load(path.c_str());
      // The comma joins both calls under the if: the loaded surface is converted, then freed.
      // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which rgb() relies
      // on. If a step fails, surface_ stays null, so check ok() before reading pixels.
      if (s) surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface(s);
    }
    std::filesystem::remove(path);
  }
  ~Shot() { if (surface_) SDL_FreeSurface(surface_); }
  bool ok() const { return surface_ != nullptr; }
  // 0xRRGGBB
  std::uint32_t rgb(int x, int y) const {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond four bytes
    // per pixel.
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// A disc of radius 80 in a 200 by 200 picture: its bounding box has transparent corners, which a
// clip rectangle could not hide.
ImagePtr discMask() {
  VectorCanvas c(200, 200);
  c.setFill(0xffffff);
  c.drawCircle(100, 100, 80);
  return Image::create(c.toTexture());
}

struct MaskScene {
  PixelMaskPtr masked = PixelMaskDisplayObject::create();
  std::shared_ptr<Quad> content = Quad::create(200, 200, 0xff0000);
  explicit MaskScene(TestDriver& driver) {
    // The shift puts the disc's centre at (200, 200) on the stage with its edge from 120 to 280,
    // while the content covers 100 to 300. Positions in the tests are stage positions.
    masked->setPosition(100, 100);
    masked->addChild(content);
    masked->setMask(discMask());
    driver.stage()->addChild(masked);
  }
};

struct Probe {
  int x, y;
  std::uint32_t plain, inverted;
};

}  // namespace

TEST(PixelMask, ContentShowsOnlyThroughTheMasksOpaquePixelsAndTheOppositeWhenInverted) {
  TestDriver driver;
  ASSERT_TRUE(driver.app().ok());
  MaskScene scene(driver);
  // (200, 130) is 70 from the centre and so inside the radius of 80. (110, 110) is 90 off on both
  // axes, about 127 away, so it lies on the content but outside the disc.
  const Probe probes[] = {
      {200, 200, 0xff0000, 0x000000},  // centre of the disc
      {200, 130, 0xff0000, 0x000000},  // inside the disc near its top
      {110, 110, 0x000000, 0xff0000},  // the content's corner, outside the disc
      {290, 290, 0x000000, 0xff0000},
      {50, 50, 0x000000, 0x000000},    // outside the content altogether
      {320, 200, 0x000000, 0x000000},
  };
  driver.runFrames(1);
  {
    Shot shot(driver);
    ASSERT_TRUE(shot.ok());
    for (const auto& p : probes) EXPECT_EQ(shot.rgb(p.x, p.y), p.plain) << p.x << "," << p.y;
  }
  scene.masked->setInverted(true);
  driver.runFrames(1);
  {
    Shot shot(driver);
    ASSERT_TRUE(shot.ok());
    for (const auto& p : probes) EXPECT_EQ(shot.rgb(p.x, p.y), p.inverted) << p.x << "," << p.y;
  }
}

TEST(PixelMask, TranslucentContentKeepsItsColourAndItsAlpha) {
  TestDriver driver;
  MaskScene scene(driver);
  scene.content->setAlpha(0.5f);
  driver.stage()->setColor(0x0000ff);
  driver.runFrames(1);
  Shot shot(driver);
  ASSERT_TRUE(shot.ok());
  // Half red over the blue stage inside the disc; the stage alone outside it.
  const std::uint32_t inside = shot.rgb(200, 200);
  // Half of 255 is 127.5, so red and blue both land near the middle; the tolerance of 3 allows for
  // rounding along the way.
  EXPECT_NEAR(static_cast<int>(inside >> 16), 128, 3);
  EXPECT_EQ((inside >> 8) & 0xff, 0u);
  EXPECT_NEAR(static_cast<int>(inside & 0xff), 127, 3);
  EXPECT_EQ(shot.rgb(110, 110), 0x0000ffu);
}

TEST(PixelMask, PictureIsRebuiltOnlyWhenDirtyOrAnimated) {
  TestDriver driver;
  MaskScene scene(driver);
  driver.runFrames(5);
  // Five frames cost one rebuild, since the first picture is reused.
  EXPECT_EQ(scene.masked->rebuilds(), 1);
  EXPECT_EQ(driver.stats().drawCalls, 1);  // the composited picture is one quad

  scene.content->setColor(0x00ff00);  // not seen until marked
  driver.runFrames(1);
  {
    Shot shot(driver);
    EXPECT_EQ(shot.rgb(200, 200), 0xff0000u);
  }
  scene.masked->markDirty();
  driver.runFrames(2);
  // One mark gives one rebuild even over two frames, so drawing clears the mark.
  EXPECT_EQ(scene.masked->rebuilds(), 2);
  {
    Shot shot(driver);
    EXPECT_EQ(shot.rgb(200, 200), 0x00ff00u);
  }

  scene.masked->addChild(Quad::create(10, 10, 0x0000ff));  // adding anywhere below marks it
  driver.runFrames(1);
  EXPECT_EQ(scene.masked->rebuilds(), 3);

  scene.masked->setAnimated(true);
  driver.runFrames(4);
  // While animated, each frame rebuilds: 3 so far plus 4 frames makes 7.
  EXPECT_EQ(scene.masked->rebuilds(), 7);
}

TEST(PixelMask, TouchesReachTheContentOnlyWhereItShows) {
  TestDriver driver;
  MaskScene scene(driver);
  int touches = 0;
  auto conn = scene.content->addEventListener(Event::TOUCH, [&](Event& e) {
    auto& te = static_cast<TouchEvent&>(e);
    if (te.getTouch(scene.content.get(), TouchPhase::Began)) touches++;
  });
  driver.runFrames(1);
  driver.tapAt(200, 200);
  EXPECT_EQ(touches, 1);
  driver.tapAt(110, 110);  // on the content, outside the disc
  EXPECT_EQ(touches, 1);
  // Inverting swaps the two spots: the corner now takes the tap and the centre lets it pass.
  scene.masked->setInverted(true);
  driver.runFrames(1);
  driver.tapAt(110, 110);
  EXPECT_EQ(touches, 2);
  driver.tapAt(200, 200);
  EXPECT_EQ(touches, 2);
}

TEST(PixelMask, BoundsAreTheContentCutByTheMask) {
  auto masked = PixelMaskDisplayObject::create();
  masked->addChild(Quad::create(200, 200));
  auto m = Quad::create(50, 40);
  m->setPosition(180, 20);
  masked->setMask(m);
  const Rectangle b = masked->getBounds(masked.get());
  // The mask spans 180 to 230 across and the content ends at 200, which leaves a width of 20. The
  // height of 40 lies wholly inside.
  EXPECT_EQ(b, (Rectangle{180, 20, 20, 40}));
  masked->setInverted(true);
  // Inverted, the content shows around the mask, so the mask no longer narrows the bounds.
  EXPECT_EQ(masked->getBounds(masked.get()), (Rectangle{0, 0, 200, 200}));
}

TEST(PixelMask, WithoutARendererTheContentIsClippedToTheMaskBounds) {
  auto masked = PixelMaskDisplayObject::create();
  masked->addChild(Quad::create(200, 200));
  auto m = Quad::create(50, 50);
  masked->setMask(m);
  CountingBackend backend;
  Painter painter(backend);
  painter.beginFrame();
  masked->render(painter, Matrix::identity(), 1.0f);
  painter.finishFrame();
  // The single call is the content's quad; the mask is not drawn as a shape of its own.
  EXPECT_EQ(backend.calls, 1);  // no renderer: drawn directly, no picture made
  EXPECT_EQ(masked->rebuilds(), 0);
}
