// On the software renderer a copy lands on whole pixels: a picture that grew or moved by less than
// a pixel there draws the same pixels, so a window need not draw that frame again. What shows
// must still be, every frame, what drawing that frame whole shows, pixel for pixel.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureData.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameRecorder.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/display/PictureTestSupport.h"
#include "tests/engine/runtime/FrameTestSupport.h"

using namespace engine;

namespace {

constexpr int kW = 200, kH = 160;

using frametest::noise;

std::vector<std::uint8_t> readPixels(SDL_Renderer* r) { return frametest::readPixels(r, kW, kH); }
using frametest::differing;

// The headless software renderer draws each recorded frame whole, and onto a kept screen as a
// window does: not at all when it is the same as the one shown, else inside its damage.
class Window {
 public:
  explicit Window(TestDriver& driver) : r_(driver.app().renderer()), backend_(r_), stage_(kW, kH, 0x102030) {
    screen_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
  }
  ~Window() {
    if (screen_) SDL_DestroyTexture(screen_);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  Stage& stage() { return stage_; }

  // The pixels where the screen differs from the frame drawn whole.
  long frame(bool asDrawn) {
    FrameRecorder& rec = shown_ == &a_ ? b_ : a_;
    Painter painter(rec);
    rec.compareAsDrawn(asDrawn);
    rec.beginFrame(kW, kH, stage_.color());
    painter.beginFrame();
    stage_.render(painter, stage_.transformationMatrix(), 1.0f);
    painter.finishFrame();
    rec.endFrame();
    rec.replay(backend_);
    const auto full = readPixels(r_);
    SDL_SetRenderTarget(r_, screen_);
    if (shown_ && rec.sameAs(*shown_)) {
      skipped_++;
    } else {
      std::vector<SDL_Rect> damage;
      if (!shown_ || !rec.damageAgainst(*shown_, true, damage)) damage.assign(1, SDL_Rect{0, 0, kW, kH});
      rec.replayInside(backend_, damage);
      shown_ = &rec;
    }
    const auto shown = readPixels(r_);
    SDL_SetRenderTarget(r_, nullptr);
    return differing(full, shown);
  }
  int skipped() const { return skipped_; }

 private:
  SDL_Renderer* r_;
  SdlBackend backend_;
  Stage stage_;
  SDL_Texture* screen_ = nullptr;
  FrameRecorder a_, b_;
  FrameRecorder* shown_ = nullptr;
  int skipped_ = 0;
};

struct Motion {
  std::string name;
  // Sets up the stage's moving picture; then called with the frame's number.
  std::function<std::function<void(int)>(Stage&)> start;
};

std::vector<Motion> motions() {
  auto centred = [](Stage& s, float x, float y, int size) {
    const float side = static_cast<float>(size);
    auto badge = Image::create(Texture::fromTexture(noise(64, 64, 2, true), {8, 8, side, side}));
    badge->setPivotX(static_cast<float>(size) / 2);
    badge->setPivotY(static_cast<float>(size) / 2);
    badge->setPosition(x, y);
    s.addChild(badge);
    return badge;
  };
  return {
      {"a badge pulsing by a hundredth of its size a frame",
       [=](Stage& s) {
         auto badge = centred(s, 60, 50, 24);
         return [badge](int f) {
           const float scale = 1.0f + 0.01f * static_cast<float>(f % 50 < 25 ? f % 50 : 50 - f % 50);
           badge->setScale(scale);
         };
       }},
      {"a badge pulsing across the stage's left and top edges",
       [=](Stage& s) {
         auto badge = centred(s, 3, 2.5f, 20);
         return [badge](int f) { badge->setScale(1.0f + 0.013f * static_cast<float>(f % 40)); };
       }},
      {"a picture drifting by a tenth of a pixel a frame, from and to whole pixels",
       [](Stage& s) {
         auto p = Image::create(noise(30, 20, 3));
         p->setPosition(100, 40);
         s.addChild(p);
         return [p](int f) { p->setPosition(100 + 0.1f * static_cast<float>(f), 40 - 0.07f * static_cast<float>(f)); };
       }},
      {"a picture off the left edge drifting in",
       [](Stage& s) {
         auto p = Image::create(noise(30, 20, 4, true));
         p->setPosition(-12, 90);
         s.addChild(p);
         return [p](int f) { p->setX(-12 + 0.15f * static_cast<float>(f)); };
       }},
      {"a faded picture stretched by fractions",
       [](Stage& s) {
         auto p = Image::create(noise(16, 12, 5, true));
         p->setPosition(40.5f, 100);
         p->setAlpha(0.6f);
         s.addChild(p);
         return [p](int f) {
           p->setScaleX(2.0f + 0.02f * static_cast<float>(f));
           p->setAlpha(f % 30 < 15 ? 0.6f : 0.61f);
         };
       }},
      {"a clipped row scrolling by fractions",
       [](Stage& s) {
         auto clip = Sprite::create();
         clip->setPosition(120, 100);
         clip->setClipRect(Rectangle{0, 0, 50, 30});
         auto row = Image::create(noise(90, 30, 6));
         clip->addChild(row);
         s.addChild(clip);
         return [row](int f) { row->setX(-0.3f * static_cast<float>(f)); };
       }},
  };
}

}  // namespace

TEST(DrawnFrame, FramesThatDrawTheSamePixelsAreNotDrawnAndWhatShowsIsTheWholeFrame) {
  TestDriver driver(frametest::stageOf(kW, kH));
  for (const Motion& m : motions()) {
    Window window(driver);
    Stage& stage = window.stage();
    stage.addChild(Image::create(noise(kW, kH, 1)));
    auto under = Quad::create(40, 40, 0x80ff40);
    under->setAlpha(0.5f);
    under->setPosition(45, 35);
    stage.addChild(under);
    const auto step = m.start(stage);
    auto over = Quad::create(20, 20, 0xff4040);
    over->setAlpha(0.4f);
    over->setPosition(62, 52);  // over the badge: the painter's order matters where they meet
    stage.addChild(over);
    constexpr int kFrames = 100;
    for (int f = 0; f < kFrames; ++f) {
      step(f);
      ASSERT_EQ(window.frame(true), 0) << m.name << ", frame " << f;
    }
    // Moves of a fraction of a pixel land on the same whole pixels in many frames.
    EXPECT_GE(window.skipped(), kFrames / 10) << m.name;
    EXPECT_LT(window.skipped(), kFrames) << m.name;
  }
}

TEST(DrawnFrame, ComparedByTheirVerticesEveryMoveIsDrawn) {
  TestDriver driver(frametest::stageOf(kW, kH));
  Window window(driver);
  window.stage().addChild(Image::create(noise(kW, kH, 1)));
  auto badge = Image::create(noise(24, 24, 2, true));
  window.stage().addChild(badge);
  for (int f = 0; f < 20; ++f) {
    badge->setX(10 + 0.1f * static_cast<float>(f));
    ASSERT_EQ(window.frame(false), 0) << f;
  }
  EXPECT_EQ(window.skipped(), 0);
}

TEST(DrawnFrame, AWindowOfTheSoftwareRendererDrawsAPulseOnlyWhenItsPixelsChange) {
  AppOptions options = frametest::stageOf(kW, kH);
  options.raster = AppOptions::Raster::Window;
  TestDriver driver(options);
  auto& app = driver.app();
  app.stage()->addChild(Image::create(noise(kW, kH, 1)));
  auto badge = Image::create(Texture::fromTexture(noise(64, 64, 2, true), {8, 8, 24, 24}));
  badge->setPivotX(12);
  badge->setPivotY(12);
  badge->setPosition(60, 50);
  app.stage()->addChild(badge);
  driver.runFrames(2);
  const long before = app.drawnFrames();
  for (int f = 0; f < 50; ++f) {
    badge->setScale(1.0f + 0.01f * static_cast<float>(f));
    driver.runFrames(1);
  }
  const long drawn = app.drawnFrames() - before;
  EXPECT_LT(drawn, 40);
  EXPECT_GT(drawn, 5);
}

TEST(DrawnFrame, PicturesWithAnAlphaChannelCopiedIntoAWindowsSurfaceAreSDLsOwnCopies) {
  TestDriver driver(frametest::stageOf(kW, kH));
  // A window's surface: XRGB, no alpha. Pictures with any see-through pixel keep an alpha channel.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_TRUE(target && r);
  TextureData::setSoftwareTarget(r, SDL_PIXELFORMAT_RGB888);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(90 * 70 * 4));
  unsigned seed = 7;
  for (auto& b : px) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  // See-through pixels in a corner and along one row: the rows beside them are opaque.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) px[static_cast<std::size_t>((y * 90 + x) * 4 + 3)] = static_cast<std::uint8_t>(x * 25);
  for (int x = 0; x < 90; x += 7) px[static_cast<std::size_t>((40 * 90 + x) * 4 + 3)] = 90;
  auto data = TextureData::fromEncoded(picturetest::encode(90, 70, px));
  Uint32 format = 0;
  SDL_QueryTexture(data->sdlTexture(r), &format, nullptr, nullptr, nullptr);
  ASSERT_EQ(format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
  auto picture = Texture::fromData(data);
  auto opaquePart = Texture::fromTexture(picture, {12, 8, 60, 30});

  // The same stage drawn by the backend into the surface, and with SDL alone copying.
  Stage stage(kW, kH, 0x304050);
  auto add = [&](std::shared_ptr<Texture> t, float x, float y) {
    auto image = Image::create(std::move(t));
    image->setPosition(x, y);
    stage.addChild(image);
    return image;
  };
  add(opaquePart, 5, 4);               // opaque: copied unblended
  add(picture, 40, 30);                // opaque rows copied, the others blended
  add(opaquePart, -20, 120);           // cut by the stage's edge
  add(picture, 150, 100);              // cut by the other edges
  auto clipped = Sprite::create();
  clipped->setClipRect(Rectangle{100, 10, 37, 23});
  stage.addChild(clipped);
  auto inClip = Image::create(opaquePart);
  inClip->setPosition(90, 3);
  clipped->addChild(inClip);
  auto draw = [&](bool own) {
    SdlBackend backend(r);
    backend.setTargetSurface(own ? target : nullptr);
    Painter painter(backend);
    backend.beginFrame(kW, kH, stage.color());
    painter.beginFrame();
    stage.render(painter, stage.transformationMatrix(), 1.0f);
    painter.finishFrame();
    backend.endFrame();
    SDL_RenderFlush(r);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < kH; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch;
      out.insert(out.end(), row, row + kW * 4);
    }
    return out;
  };
  const auto bySdl = draw(false);
  const auto byBackend = draw(true);
  // The rows that blend (the see-through corner and row of the two whole pictures) are blended
  // as the RGBA picture was, not by SDL's fast blend (PictureMemory's tests compare them); every
  // other row is SDL's own copy, byte for byte.
  auto blendedRow = [](int y) {
    for (int top : {30, 100})
      if ((y >= top && y < top + 6) || y == top + 40) return true;
    return false;
  };
  long differ = 0;
  for (int y = 0; y < kH; ++y) {
    if (blendedRow(y)) continue;
    for (int x = 0; x < kW * 4; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kW * 4 + static_cast<std::size_t>(x);
      differ += bySdl[i] != byBackend[i];
    }
  }
  EXPECT_EQ(differ, 0) << "every byte, the unused fourth too";
  stage.removeChildren();
  data->releaseGpu();
  TextureData::setSoftwareTarget(driver.app().renderer(), SDL_PIXELFORMAT_RGBA32);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
