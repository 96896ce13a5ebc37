// A window's frame that differs from the one on screen in a few places is drawn and presented
// only there. What it shows must be what drawing the whole frame shows, pixel for pixel.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureData.h"
#include "engine/mask/PixelMaskDisplayObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameRecorder.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/runtime/FrameTestSupport.h"

using namespace engine;

namespace {

constexpr int kW = 240, kH = 200;

using frametest::noise;

AppOptions small() { return frametest::stageOf(kW, kH); }

std::vector<std::uint8_t> readPixels(SDL_Renderer* r) { return frametest::readPixels(r, kW, kH); }
using frametest::differing;

// Overlapping rectangles are counted once for each, so the sum is never less than the pixels they
// really cover.
long long area(const std::vector<SDL_Rect>& rects) {
  long long n = 0;
  for (const auto& r : rects) n += static_cast<long long>(r.w) * r.h;
  return n;
}

// Tests pixel by pixel because several rectangles may cover the wanted one only together, with
// none holding it whole.
bool covered(const std::vector<SDL_Rect>& rects, const SDL_Rect& want) {
  // Every pixel of want lies in one of the rectangles.
  for (int y = want.y; y < want.y + want.h; ++y)
    for (int x = want.x; x < want.x + want.w; ++x) {
      const SDL_Point p{x, y};
      bool in = false;
      for (const auto& r : rects) in = in || SDL_PointInRect(&p, &r);
      if (!in) return false;
    }
  return true;
}

// One renderer (the headless software one) draws the same recorded frames two ways: whole each
// frame, and onto a kept screen (a target texture) only inside the damaged rectangles.
class Screens {
 public:
  // The renderer is borrowed from the driver, so the driver must be declared first and outlive
  // this object. The stage is a separate one: the driver's own frames play no part in the
  // comparison.
  explicit Screens(TestDriver& driver) : r_(driver.app().renderer()), backend_(r_), stage_(kW, kH, 0x203040) {
    screen_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
  }
  ~Screens() {
    if (screen_) SDL_DestroyTexture(screen_);
  }
  Stage& stage() { return stage_; }

  // Draws the stage's frame both ways; the pixels that differ between them.
  long frame() {
    // Two recorders take turns: one keeps the frame on the kept screen while the other is recorded
    // over. The first frame goes to a_, the second to b_, the third to a_ again. Recording into
    // the shown one would destroy what the new frame is compared with.
    FrameRecorder& rec = shown_ == &a_ ? b_ : a_;
    Painter painter(rec);
    rec.beginFrame(kW, kH, stage_.color());
    painter.beginFrame();
    stage_.render(painter, stage_.transformationMatrix(), 1.0f);
    painter.finishFrame();
    rec.endFrame();

    // The whole frame goes to the renderer's own target and is read back before the target
    // changes, since SDL reads pixels from the current target.
    rec.replay(backend_);
    const auto full = readPixels(r_);

    // On the first frame shown_ is null, so both flags come out false and the frame is drawn
    // whole. This has to run before shown_ moves on, or the frame would be compared with itself.
    partial_ = shown_ && rec.damageAgainst(*shown_, true, damage_);
    still_ = shown_ && rec.sameAs(*shown_);
    SDL_SetRenderTarget(r_, screen_);
    // The kept screen still holds the previous frame, and pixels outside the rectangles stay as
    // they were. Damage that is too small therefore leaves old pixels behind, which the count of
    // differing pixels reveals.
    rec.replayInside(backend_, partial_ ? damage_ : std::vector<SDL_Rect>{SDL_Rect{0, 0, kW, kH}});
    shown_ = &rec;
    const auto drawn = readPixels(r_);
    // Back to the renderer's own target, so that the next whole replay does not paint over the
    // kept screen and hide missing damage.
    SDL_SetRenderTarget(r_, nullptr);
    return differing(full, drawn);
  }
  bool partial() const { return partial_; }
  // A still frame is also partial when its damage is empty, so the two flags do not exclude each
  // other.
  bool still() const { return still_; }
  const std::vector<SDL_Rect>& damage() const { return damage_; }

 private:
  SDL_Renderer* r_;
  SdlBackend backend_;
  Stage stage_;
  SDL_Texture* screen_ = nullptr;
  FrameRecorder a_, b_;
  // Points at a_ or b_, whichever was drawn last; null until the first frame.
  FrameRecorder* shown_ = nullptr;
  std::vector<SDL_Rect> damage_;
  bool partial_ = false, still_ = false;
};

}  // namespace

// One scene holds every kind of drawing, with overlaps, and the steps change it one after another.
// Each step starts from what the last one left, so their order matters.
TEST(DamagedFrame, EveryKindOfChangeShowsWhatTheWholeFrameShows) {
  TestDriver driver(small());
  Screens screens(driver);
  Stage& stage = screens.stage();
  auto back = Image::create(noise(kW, kH, 1));
  stage.addChild(back);
  // A panel stretched from a small picture (a scaled copy) under the badge.
  auto panel = Image::create(noise(20, 15, 8));
  panel->setPosition(30, 30);
  panel->setScale(2.5f);
  stage.addChild(panel);
  auto atlas = noise(64, 64, 2, true);
  auto badge = Image::create(Texture::fromTexture(atlas, {8, 8, 24, 24}));
  badge->setPosition(40, 40);
  stage.addChild(badge);
  auto turned = Image::create(noise(30, 20, 3));
  turned->setPosition(150, 30);
  turned->setRotation(0.4f);
  stage.addChild(turned);
  auto tinted = Quad::create(50, 30, 0xff8000);
  // One corner of another colour makes the quad a gradient: a piece drawn alone must keep the
  // colours the whole quad has there.
  tinted->setVertexColor(3, 0x00ff80);
  tinted->setPosition(20, 140);
  stage.addChild(tinted);
  auto clipped = Sprite::create();
  clipped->setPosition(100, 100);
  clipped->setClipRect(Rectangle{0, 0, 60, 40});
  // The row is 90 wide under a clip of 60, so its right part starts hidden; scrolled to -17, the
  // clip shows its columns 17 to 76.
  auto row = Image::create(noise(90, 30, 4));
  clipped->addChild(row);
  stage.addChild(clipped);
  auto greyed = Image::create(noise(32, 32, 5));
  greyed->setPosition(190, 140);
  stage.addChild(greyed);
  auto masked = PixelMaskDisplayObject::create();
  masked->setPosition(180, 80);
  masked->addChild(Image::create(noise(40, 40, 6)));
  auto hole = Quad::create(20, 20, 0xffffff);
  hole->setPosition(10, 10);
  masked->setMask(hole);
  stage.addChild(masked);
  // The badge reaches from 40 to 64 and this quad starts at 52, so they share 12 by 12 pixels. At
  // half alpha, a wrong order or a second blend over old pixels changes the result.
  auto over = Quad::create(30, 30, 0x40ff40);
  over->setAlpha(0.5f);
  over->setPosition(52, 52);  // over the badge: painter's order matters where they meet
  stage.addChild(over);

  // Captured by reference: the steps that add an object store it here for the later step that
  // removes it.
  std::shared_ptr<DisplayObject> added;
  // Each step: what changes, and whether the frame can be drawn in part. Pixels changed in place
  // (a new texture, a filter's or a mask's picture made again) and a change over most of the
  // stage draw the frame whole.
  struct Step {
    std::string name;
    std::function<void()> change;
    bool inPart;
  };
  const std::vector<Step> steps = {
      {"nothing", [] {}, false},
      {"pulse up", [&] { badge->setScale(1.13f); }, true},
      {"pulse down", [&] { badge->setScale(0.91f); }, true},
      {"pulse to a fraction of a pixel", [&] { badge->setX(40.37f); }, true},
      {"moved under another", [&] { badge->setPosition(60, 58); }, true},
      {"turned further", [&] { turned->setRotation(0.9f); }, true},
      {"alpha", [&] { turned->setAlpha(0.3f); }, true},
      {"corner colour", [&] { tinted->setVertexColor(0, 0x0000ff); }, true},
      {"content scrolled under its clip", [&] { row->setX(-17); }, true},
      {"clip moved", [&] { clipped->setClipRect(Rectangle{10.5f, 5, 50, 30}); }, true},
      {"clip widened", [&] { clipped->setClipRect(Rectangle{0, 0, 90, 30}); }, true},
      {"clip removed", [&] { clipped->setClipRect(std::nullopt); }, true},
      {"filter set", [&] { greyed->setFilter(std::make_shared<GreyscaleFilter>()); }, false},
      {"filter changed", [&] { std::static_pointer_cast<ColorMatrixFilter>(greyed->filter())->tint(0xff0000, 0.5f); }, false},
      {"filter removed", [&] { greyed->setFilter(nullptr); }, false},
      {"mask moved", [&] { hole->setX(18); masked->markDirty(); }, false},
      {"mask inverted", [&] { masked->setInverted(true); }, false},
      {"added", [&] { added = stage.addChildAt(Image::create(noise(16, 16, 7)), 2); added->setPosition(120, 10); }, false},
      {"removed", [&] { added->removeFromParent(); }, true},
      {"a plain quad added", [&] { added = stage.addChild(Quad::create(12, 12, 0x8080ff)); added->setPosition(5, 180); }, true},
      {"and removed", [&] { added->removeFromParent(); }, true},
      {"brought to the top", [&] { stage.setChildIndex(badge.get(), stage.numChildren() - 1); }, true},
      {"hidden", [&] { over->setVisible(false); }, true},
      {"shown", [&] { over->setVisible(true); }, true},
      {"pixels changed in place", [&] {
         // Flips the bits of one byte, byte 20 of row 5. The pitch is the row's length in bytes,
         // which may exceed the width times the pixel size.
         auto* s = greyed->texture()->root()->surface();
         static_cast<std::uint8_t*>(s->pixels)[5 * s->pitch + 20] ^= 0xff;
         // The write goes straight to the surface, so the texture has to be marked by hand;
         // position and size are unchanged and would not tell the frames apart.
         greyed->texture()->root()->markDirty();
       }, false},
      {"panel stretched", [&] { panel->setScaleX(2.7f); }, true},
      {"background moved", [&] { back->setX(-3); }, false},
      {"two far apart at once", [&] { badge->setScale(1.05f); greyed->setY(150); }, true},
  };
  // Gives the first step a frame to be compared with.
  screens.frame();
  std::size_t inPart = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // Must hold whether the step was drawn in part or whole; the next check pins down which of the
    // two it was.
    EXPECT_EQ(screens.frame(), 0) << "pixels that differ from the whole frame";
    EXPECT_EQ(screens.partial(), step.inPart);
    inPart += screens.partial();
  }
  // The table expects 19 partial steps. The floor keeps the test from passing on whole frames
  // alone, where the pixels would match trivially.
  EXPECT_GE(inPart, 15u);
}

TEST(DamagedFrame, DamageIsWhereSomethingWasOrIsAndAStillFrameHasNone) {
  TestDriver driver(small());
  Screens screens(driver);
  Stage& stage = screens.stage();
  auto back = Image::create(noise(kW, kH, 1));
  stage.addChild(back);
  auto badge = Quad::create(20, 20, 0xff0000);
  badge->setPosition(30, 30);
  stage.addChild(badge);
  screens.frame();

  screens.frame();
  EXPECT_TRUE(screens.still());
  EXPECT_TRUE(screens.partial());
  // Partial with no rectangles means that nothing is replayed and the kept screen stays as it is.
  EXPECT_TRUE(screens.damage().empty()) << "a still frame draws and presents nothing";

  badge->setPosition(100, 120);
  screens.frame();
  ASSERT_TRUE(screens.partial());
  EXPECT_TRUE(covered(screens.damage(), {30, 30, 20, 20})) << "where it was";
  EXPECT_TRUE(covered(screens.damage(), {100, 120, 20, 20})) << "where it is";
  // Two places of 20 by 20 make 800 pixels; the limit of 1152 allows each rectangle 4 more pixels
  // in width and height.
  EXPECT_LE(area(screens.damage()), 2 * 24 * 24) << "and little else";

  auto added = stage.addChild(Quad::create(10, 10, 0x00ff00));
  added->setPosition(200, 10);
  screens.frame();
  ASSERT_TRUE(screens.partial());
  EXPECT_TRUE(covered(screens.damage(), {200, 10, 10, 10}));
  // Only the new quad may count here: 100 pixels against a limit of 196. The badge has not moved
  // since the last frame, so its places must no longer appear.
  EXPECT_LE(area(screens.damage()), 14 * 14);

  added->removeFromParent();
  screens.frame();
  ASSERT_TRUE(screens.partial());
  EXPECT_TRUE(covered(screens.damage(), {200, 10, 10, 10})) << "a removed object damages its old bounds";
  EXPECT_LE(area(screens.damage()), 14 * 14);

  // A shift of one pixel is enough, because the picture is as large as the stage and all of it
  // moves.
  back->setX(1);
  screens.frame();
  EXPECT_FALSE(screens.partial()) << "most of the stage changed: drawn whole";
}

TEST(DamagedFrame, AWindowPresentsOnlyTheRectanglesThatChanged) {
  // A window of the dummy video driver: the software renderer on the window's surface.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Both variables are set before the Application is made, because SDL reads them when it starts
  // its video and audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AppOptions options;
  options.width = kW;
  options.height = kH;
  options.windowScale = 1;
  options.fixedClock = true;
  Application app(options);
  ASSERT_TRUE(app.ok()) << app.error();
  ASSERT_NE(app.window(), nullptr);
  auto back = Image::create(noise(kW, kH, 1));
  app.stage()->addChild(back);
  auto badge = Image::create(noise(16, 16, 2));
  badge->setPosition(50, 50);
  app.stage()->addChild(badge);
  app.step();
  EXPECT_EQ(app.drawnFrames(), 1);
  // The first frame has nothing to build on and presents the full 240 by 200, or 48000 pixels. The
  // counter adds up over frames, so later checks use this as their base.
  EXPECT_EQ(app.presentedPixels(), kW * kH);
  for (int i = 0; i < 5; ++i) app.step();
  EXPECT_EQ(app.drawnFrames(), 1) << "still frames are neither drawn nor presented";
  EXPECT_EQ(app.presentedPixels(), kW * kH);

  for (int i = 1; i <= 6; ++i) {
    // A whole pixel wider each step: a pulse that stays on the same whole pixels draws nothing.
    badge->setScale(1.0f + 0.0625f * static_cast<float>(i));
    // The badge is 16 wide and grows by 16 * 0.0625 = 1 pixel a step, from 17 to 22.
    app.step();
  }
  // The first frame and six pulses; the five still steps added none.
  EXPECT_EQ(app.drawnFrames(), 7);
  EXPECT_GT(app.presentedPixels(), kW * kH);
  // The largest badge covers 22 * 22 = 484 pixels, so 576 for each pulse leaves a small margin
  // around it.
  EXPECT_LE(app.presentedPixels(), kW * kH + 6 * 24 * 24) << "each pulse presents its badge's rectangle";

  // The process id keeps test processes that run side by side from writing over each other's
  // pictures.
  const std::string path = testing::TempDir() + "damaged_window_" + std::to_string(::getpid()) + ".png";
  const std::string wholePath = testing::TempDir() + "whole_window_" + std::to_string(::getpid()) + ".png";
  ASSERT_TRUE(app.screenshot(path));
  // The first picture is taken before this, while the window still shows what the partial frames
  // built up. Nothing on the stage changes now, so without the other raster mode the step would
  // draw nothing and the second picture would prove nothing.
  app.setRaster(AppOptions::Raster::Every);
  app.step();
  ASSERT_TRUE(app.screenshot(wholePath));
  std::FILE* fa = std::fopen(path.c_str(), "rb");
  std::FILE* fb = std::fopen(wholePath.c_str(), "rb");
  ASSERT_TRUE(fa && fb);
  std::string da, db;
  // The character stays an int until after the test, so that a byte of 0xff is not taken for EOF.
  for (int c; (c = std::fgetc(fa)) != EOF;) da.push_back(static_cast<char>(c));
  for (int c; (c = std::fgetc(fb)) != EOF;) db.push_back(static_cast<char>(c));
  std::fclose(fa);
  std::fclose(fb);
  EXPECT_EQ(da, db) << "the window shows what a whole frame draws";
  std::remove(path.c_str());
  std::remove(wholePath.c_str());
}
