// A window's frame that changes beneath quads that stay as they are (a backdrop fading under a
// battle) is drawn as what lies beneath them with the kept picture of those quads laid over it.
// What it shows must be what drawing the whole frame shows, pixel for pixel: where the kept
// picture blends with what lies beneath, the frame is drawn again whole.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/FontRegistry.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameRecorder.h"
#include "engine/testing/TestDriver.h"
#include "tests/engine/runtime/FrameTestSupport.h"

using namespace engine;

namespace {

constexpr int kW = 240, kH = 200;

using frametest::noise;

AppOptions small() { return frametest::stageOf(kW, kH); }

std::vector<std::uint8_t> readPixels(SDL_Renderer* r) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(kW * kH * 4));
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kW * 4) != 0) out.clear();
  return out;
}

// What the window shows (the headless target as the window path left it), and the same stage
// drawn whole into a target of its own by the same renderer.
class Pictures {
 public:
  explicit Pictures(TestDriver& driver) : driver_(driver), r_(driver.app().renderer()), backend_(r_) {
    whole_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kW, kH);
  }
  ~Pictures() {
    if (whole_) SDL_DestroyTexture(whole_);
  }
  std::vector<std::uint8_t> shown() { return readPixels(r_); }
  std::vector<std::uint8_t> whole() {
    Stage& stage = *driver_.stage();
    FrameRecorder rec;
    Painter painter(rec);
    rec.beginFrame(kW, kH, stage.color());
    painter.beginFrame();
    stage.render(painter, stage.transformationMatrix(), 1.0f);
    painter.finishFrame();
    rec.endFrame();
    SDL_SetRenderTarget(r_, whole_);
    rec.replayInside(backend_, {SDL_Rect{0, 0, kW, kH}});
    auto out = readPixels(r_);
    SDL_SetRenderTarget(r_, nullptr);
    return out;
  }

 private:
  TestDriver& driver_;
  SDL_Renderer* r_;
  SdlBackend backend_;
  SDL_Texture* whole_ = nullptr;
};

// The largest difference of a colour channel between the two pictures, and how many pixels
// differ at all.
struct Difference {
  int most = 0;
  long pixels = 0;
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  Difference d;
  if (a.size() != b.size() || a.empty()) return Difference{999, -1};
  for (std::size_t i = 0; i < a.size(); i += 4) {
    int m = 0;
    for (std::size_t c = 0; c < 3; ++c) m = std::max(m, std::abs(int(a[i + c]) - int(b[i + c])));
    d.most = std::max(d.most, m);
    d.pixels += m > 0;
  }
  return d;
}

std::string font() {
  if (const char* app = std::getenv("DORVANE_APP_DIR")) {
    const std::string p = std::string(app) + "/fonts/default.ttc";
    if (std::filesystem::exists(p)) return p;
  }
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// A battle's shape: an opaque night picture, the day picture over it fading, and above them
// pictures with soft edges, overlapping see-through panels, stretched and turned pictures, a clip
// and text.
struct Scene {
  explicit Scene(Stage& stage) {
    stage.addChild(Image::create(noise(kW, kH, 1, false)));
    day = Image::create(noise(kW, kH, 2, false));
    stage.addChild(day);
    auto soft = Image::create(noise(60, 50, 3, true));
    soft->setPosition(20, 20);
    stage.addChild(soft);
    auto panel = Quad::create(120, 60, 0x203040);
    panel->setAlpha(0.6f);
    panel->setPosition(50, 40);
    stage.addChild(panel);
    auto over = Image::create(noise(40, 40, 4, true));
    over->setPosition(70, 50);
    over->setAlpha(0.7f);
    stage.addChild(over);
    auto stretched = Image::create(noise(10, 8, 5, true));
    stretched->setPosition(130, 110);
    stretched->setScale(4.5f);
    stage.addChild(stretched);
    turned = Image::create(noise(30, 20, 6, true));
    turned->setPosition(40, 130);
    turned->setRotation(0.5f);
    stage.addChild(turned);
    auto clipped = Sprite::create();
    clipped->setPosition(150, 20);
    clipped->setClipRect(Rectangle{0, 0, 50, 30});
    clipped->addChild(Image::create(noise(80, 60, 7, true)));
    stage.addChild(clipped);
    FontRegistry::getInstance().setDefaultFont(font());
    label = TextField::create(200, 30, "镖局 Escort 12,800", "", 18, 0xffe0a0);
    label->setPosition(10, 165);
    stage.addChild(label);
  }
  std::shared_ptr<Image> day, turned;
  std::shared_ptr<TextField> label;
};

}  // namespace

TEST(UpperLayer, AFadeBeneathStillQuadsLaysTheirKeptPictureOverAndShowsWhatTheWholeFrameShows) {
  TestDriver driver(small());
  Application& app = driver.app();
  Scene scene(*driver.stage());
  // Each step changes the day picture's alpha as a fade tick does, sometimes beside another change;
  // the frames run as a window runs them, then the picture on the target is compared with the
  // same frame drawn whole.
  struct Step {
    std::string name;
    std::function<void()> change;
    bool laidOver;
  };
  float alpha = 1.0f;
  auto fade = [&] {
    alpha -= 0.02f;
    scene.day->setAlpha(alpha);
  };
  const std::vector<Step> steps = {
      {"first tick: drawn whole", fade, false},
      {"second tick: the same above, drawn whole, and kept", fade, true},
      {"third tick", fade, true},
      {"further ticks", [&] { for (int i = 0; i < 20; ++i) alpha -= 0.02f; scene.day->setAlpha(alpha); }, true},
      {"something above turned at the tick: drawn whole", [&] { fade(); scene.turned->setRotation(0.8f); }, false},
      {"the next tick: the same above over one frame only", fade, false},
      {"and the next: kept anew", fade, true},
      {"text changed at the tick", [&] { fade(); scene.label->setText("押镖中 VIP 5"); }, false},
      {"one tick on", fade, false},
      {"day gone", [&] { alpha = 0; scene.day->setAlpha(0); }, true},
      {"and back", [&] { alpha = 0.5f; scene.day->setAlpha(0.5f); }, true},
  };
  Pictures pictures(driver);
  app.setRaster(AppOptions::Raster::Window);
  driver.runFrames(2);
  long laidOver = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const long before = app.upperFrames();
    step.change();
    driver.runFrames(1);
    EXPECT_EQ(app.upperFrames() - before, step.laidOver ? 1 : 0);
    laidOver += app.upperFrames() - before;
    const Difference d = compare(pictures.shown(), pictures.whole());
    EXPECT_EQ(d.pixels, 0) << "by up to " << d.most;
  }
  EXPECT_EQ(laidOver, 6);
}

TEST(UpperLayer, ATopThatChangesWithEveryTickOrBetweenTicksIsNeverKept) {
  TestDriver driver(small());
  Application& app = driver.app();
  Scene scene(*driver.stage());
  app.setRaster(AppOptions::Raster::Window);
  driver.runFrames(2);
  // The topmost quad moves at every tick: nothing above the change stays.
  for (int i = 1; i <= 12; ++i) {
    scene.day->setAlpha(1.0f - 0.02f * i);
    scene.label->setX(10.0f + static_cast<float>(i));
    driver.runFrames(1);
  }
  EXPECT_EQ(app.upperFrames(), 0);
  // It moves between the ticks: that frame is drawn in part, and the count of frames drawn whole
  // above the same quads starts again.
  for (int i = 1; i <= 6; ++i) {
    scene.day->setAlpha(0.5f - 0.02f * i);
    driver.runFrames(1);
    scene.label->setX(30.0f + static_cast<float>(i));
    driver.runFrames(1);
  }
  EXPECT_EQ(app.upperFrames(), 0);
  // Below the top, quads that change with each tick belong beneath: what lies above them is kept.
  for (int i = 1; i <= 4; ++i) {
    scene.day->setAlpha(0.3f - 0.02f * i);
    scene.turned->setRotation(0.1f * i);
    driver.runFrames(1);
  }
  EXPECT_EQ(app.upperFrames(), 3);
}

TEST(LowerLayer, AFadeOverAWholeCyclePutsBackWhatLiesBeneathAndShowsTheWholeFrameAtEveryTick) {
  TestDriver driver(small());
  Application& app = driver.app();
  Scene scene(*driver.stage());
  // The day picture see-through in its corner, as a backdrop's label is: those texels blend at
  // their own alpha times the fade's.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kW * kH * 4));
  unsigned s = 9;
  for (auto& b : px) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (x < kW - 40 || y < kH - 20) px[static_cast<std::size_t>((y * kW + x) * 4 + 3)] = 255;
  scene.day->setTexture(Texture::fromPixels(kW, kH, px.data()));
  auto night = std::static_pointer_cast<Image>(driver.stage()->getChildAt(0));
  Pictures pictures(driver);
  app.setRaster(AppOptions::Raster::Window);
  driver.runFrames(2);
  // Every step of the fade there and back, with frames between the ticks that change nothing;
  // every picture shown is the whole frame, pixel for pixel.
  long worst = 0;
  int ticks = 0;
  auto tick = [&](float alpha) {
    scene.day->setAlpha(alpha);
    driver.runFrames(3);
    ++ticks;
    const Difference d = compare(pictures.shown(), pictures.whole());
    if (d.pixels != 0) ADD_FAILURE() << "alpha " << alpha << ": " << d.pixels << " pixels differ by up to " << d.most;
    worst = std::max(worst, d.pixels);
  };
  for (int i = 1; i <= 50; ++i) tick(1.0f - 0.02f * static_cast<float>(i));
  for (int i = 49; i >= 0; --i) tick(1.0f - 0.02f * static_cast<float>(i));
  EXPECT_EQ(worst, 0);
  // Two ticks drawn whole keep the picture above, the next keeps the pixels beneath; from there on
  // every tick but the one at full alpha (drawn without blending) puts them back.
  EXPECT_GE(app.lowerFrames(), ticks - 5);
  // The picture beneath moves at a tick: drawn from the clear stage, and kept anew two ticks on.
  const long before = app.lowerFrames();
  night->setX(3);
  tick(0.4f);
  EXPECT_EQ(app.lowerFrames(), before);
  for (int i = 1; i <= 4; ++i) tick(0.4f - 0.02f * static_cast<float>(i));
  EXPECT_GE(app.lowerFrames(), before + 2);
  EXPECT_EQ(worst, 0);
}

TEST(DrawnRects, APulseDrawnInPartCopiesBackWhatTheSameDrawsGaveAndShowsTheWholeFrameEveryFrame) {
  TestDriver driver(small());
  Application& app = driver.app();
  Scene scene(*driver.stage());
  auto badge = Image::create(Texture::fromTexture(noise(64, 64, 8, true), {8, 8, 24, 24}));
  badge->setPivotX(12);
  badge->setPivotY(12);
  badge->setPosition(150, 120);
  driver.stage()->addChildAt(badge, 3);  // beneath the panels and text above it
  Pictures pictures(driver);
  app.setRaster(AppOptions::Raster::Window);
  driver.runFrames(2);
  // Rounds of a pulse growing and shrinking by a hundredth a frame. A rectangle comes back with
  // the same draws from the second round on (growing, the badge passes the sizes it passed
  // growing before): not after its picture changed, and a change elsewhere (the text) does not
  // stop it.
  struct Round {
    std::string name;
    std::function<void()> change;
    bool copies;
  };
  const std::vector<Round> rounds = {
      {"first", [] {}, false},
      {"second", [] {}, true},
      {"text changed elsewhere", [&] { scene.label->setText("押镖中 VIP 5"); }, true},
      {"the badge's picture changed", [&] { badge->setTexture(Texture::fromTexture(noise(64, 64, 9, true), {8, 8, 24, 24})); }, false},
      {"the same again", [] {}, true},
  };
  long worst = 0;
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    round.change();
    const long copiedBefore = app.copiedRects();
    for (int f = 0; f < 60; ++f) {
      const int k = f < 30 ? f : 60 - f;
      badge->setScale(1.0f + 0.01f * static_cast<float>(k));
      driver.runFrames(1);
      const Difference d = compare(pictures.shown(), pictures.whole());
      if (d.pixels != 0) ADD_FAILURE() << "frame " << f << ": " << d.pixels << " pixels by up to " << d.most;
      worst = std::max(worst, d.pixels);
    }
    if (round.copies) EXPECT_GT(app.copiedRects() - copiedBefore, 10);
    else EXPECT_EQ(app.copiedRects() - copiedBefore, 0);
  }
  EXPECT_EQ(worst, 0);
}
