// A frame whose only change is one picture's alpha (a backdrop cross-fading) is drawn on OpenGL
// as a mix of two kept pictures, the frame with that picture whole and without it. The mix must
// round as the blend does, find the fading picture only when nothing else changed, and show
// within a level of what drawing the whole frame shows.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FadeBlend.h"
#include "engine/runtime/FrameRecorder.h"
#include "tests/engine/runtime/FrameTestSupport.h"

using namespace engine;

TEST(FadeBlend, TheMixRoundsEveryPairOfLevelsAtEveryAlphaAsAnEightBitBlendDoes) {
  // Every pair of levels in each colour byte, and a count that leaves pixels past the last group
  // of four.
  std::vector<std::uint32_t> without(65539), with(65539), out(65539);
  for (std::size_t i = 0; i < without.size(); ++i) {
    const std::uint32_t a = i & 0xff, b = (i >> 8) & 0xff;
    without[i] = 0x7f000000u | a | b << 8 | (255 - a) << 16;
    with[i] = 0x10000000u | b | a << 8 | (255 - b) << 16;
  }
  long wrong = 0;
  for (int alpha = 0; alpha < 256; ++alpha) {
    FadeBlend::mix(without.data(), with.data(), out.data(), static_cast<int>(out.size()), static_cast<Uint8>(alpha));
    for (std::size_t i = 0; i < out.size(); ++i) {
      std::uint32_t want = 0xff000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const int c0 = static_cast<int>((without[i] >> shift) & 0xff), c1 = static_cast<int>((with[i] >> shift) & 0xff);
        // Each product rounded on its own, as an 8-bit blend rounds; a level both share kept.
        const auto rounded = [](double v) { return static_cast<int>(v / 255.0 + 0.5); };
        const int c = c0 == c1 ? c0 : std::min(255, rounded(c0 * (255.0 - alpha)) + rounded(c1 * static_cast<double>(alpha)));
        want |= static_cast<std::uint32_t>(c) << shift;
      }
      wrong += out[i] != want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

namespace {
// Two quads of one call, drawn with alphas a and b at their four corners.
FrameRecorder twoQuads(Uint8 a, Uint8 b, BlendMode mode = BlendMode::Normal, float shift = 0, Uint8 red = 255,
                       std::uint32_t clear = 0, int cornerAlpha = -1) {
  std::vector<SDL_Vertex> v;
  for (int q = 0; q < 2; ++q)
    for (int k = 0; k < 4; ++k) {
      SDL_Vertex p{};
      p.position = SDL_FPoint{static_cast<float>(q * 20 + (k & 1) * 10) + (q == 1 ? shift : 0.f),
                              static_cast<float>((k >> 1) * 10)};
      p.color = SDL_Color{q == 1 ? red : Uint8{255}, 255, 255, q == 0 ? a : b};
      v.push_back(p);
    }
  if (cornerAlpha >= 0) v[7].color.a = static_cast<Uint8>(cornerAlpha);
  const std::vector<int> idx = {0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6};
  FrameRecorder f;
  f.beginFrame(64, 32, clear);
  f.draw(nullptr, v.data(), 8, idx.data(), 12, mode, nullptr);
  f.endFrame();
  return f;
}
}  // namespace

TEST(FadeBlend, TheFadingQuadIsFoundOnlyWhenItsAlphaAloneChanged) {
  const FrameRecorder shown = twoQuads(255, 200);
  struct Case {
    std::string name;
    FrameRecorder frame;
    int fading;
  };
  const std::vector<Case> cases = {
      {"the second quad's alpha", twoQuads(255, 190), 1},
      {"the first quad's alpha", twoQuads(100, 200), 0},
      {"nothing", twoQuads(255, 200), -1},
      {"both quads' alpha", twoQuads(250, 190), -1},
      {"one corner's alpha", twoQuads(255, 200, BlendMode::Normal, 0, 255, 0, 150), -1},
      {"the alpha and the place", twoQuads(255, 190, BlendMode::Normal, 0.5f), -1},
      {"the alpha and the colour", twoQuads(255, 190, BlendMode::Normal, 0, 128), -1},
      {"the alpha and the clear colour", twoQuads(255, 190, BlendMode::Normal, 0, 255, 0x102030), -1},
      {"the alpha of an added quad", twoQuads(255, 190, BlendMode::Add), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.frame.fadingQuad(shown), c.fading) << c.name;
  FrameRecorder faded = twoQuads(255, 200);
  faded.setQuadAlpha(1, 40);
  EXPECT_EQ(faded.quadAlpha(1), 40);
  EXPECT_EQ(faded.fadingQuad(shown), 1);
}

#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
// Last: X11's headers define names such as None and Screen.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {
constexpr int kW = 200, kH = 160;

// The window's colour bytes as the X server holds them.
std::vector<std::uint32_t> screenOf(SDL_Window* window) {
  std::vector<std::uint32_t> out;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return out;
  Display* d = info.info.x11.display;
  XSync(d, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(d, info.info.x11.window, &attributes)) return out;
  XImage* image = XGetImage(d, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return out;
  for (int y = 0; y < attributes.height; ++y)
    for (int x = 0; x < attributes.width; ++x)
      out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff));
  XDestroyImage(image);
  return out;
}

struct Difference {
  long pixels = 0;
  int most = 0;  // in any colour byte
};

Difference between(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  Difference d;
  if (a.size() != b.size() || a.empty()) return Difference{-1, 256};
  for (std::size_t i = 0; i < a.size(); ++i) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
      most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
    d.pixels += most > 0;
    d.most = std::max(d.most, most);
  }
  return d;
}

struct Env {
  explicit Env(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (old) old_ = old;
    setenv(name, value, 1);
  }
  ~Env() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
  }
  std::string name_, old_;
  bool had_ = false;
};
}  // namespace

TEST(FadeBlend, AnOpenGlWindowFadingABackdropBeneathStillQuadsShowsWithinALevelOfTheWholeFrame) {
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  struct Fit {
    std::string name;
    double scale;
    int resizeW, resizeH;  // 0: the window as it opens
  };
  const std::vector<Fit> fits = {
      {"the stage's own size", 1, 0, 0},
      {"scaled by 2", 2, 0, 0},
      {"resized wider: bars at the sides", 1, 300, 160},
  };
  for (const Fit& fit : fits) {
    SCOPED_TRACE(fit.name);
    Env video("SDL_VIDEODRIVER", "x11"), render("SDL_RENDER_DRIVER", "opengl");
    AppOptions options = frametest::stageOf(kW, kH);
    options.windowScale = fit.scale;
    options.fixedClock = true;
    Application app(options);
    if (!app.ok() || !app.window()) GTEST_SKIP() << "no X11 window: " << app.error();
    if (!app.presentsInPart()) GTEST_SKIP() << "this display's OpenGL cannot copy parts of a window's buffer";
    const StagePtr& stage = app.stage();
    stage->setColor(0x305070);
    // The night picture beneath, the day picture fading over it (see-through in a corner), and
    // above them an opaque panel, a half-clear veil and see-through badges.
    stage->addChild(Image::create(frametest::noise(kW, kH, 1)));
    auto day = Image::create(frametest::noise(kW, kH, 2));
    stage->addChild(day);
    auto label = Image::create(frametest::noise(30, 20, 3, true));
    label->setPosition(kW - 34, 4);
    stage->addChild(label);
    auto panel = Quad::create(60, 30, 0x806040);
    panel->setPosition(10, 110);
    stage->addChild(panel);
    auto veil = Quad::create(kW, 24, 0x000000);
    veil->setAlpha(0.5f);
    stage->addChild(veil);
    auto badge = Image::create(frametest::noise(40, 40, 4, true));
    badge->setPosition(120, 60);
    stage->addChild(badge);
    if (fit.resizeW > 0) SDL_SetWindowSize(app.window(), fit.resizeW, fit.resizeH);
    for (int i = 0; i < 4; ++i) app.step();

    Difference worst;
    long pixels = 0, fades = 0;
    int tick = 0;
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // The first tick is drawn whole, the second makes the kept pictures, the third uses them.
      const long before = app.fadeFrames();
      for (int i = 0; i < 3; ++i) {
        ++tick;
        day->setAlpha(1.f - 0.02f * static_cast<float>(tick * 7 % 51));
        app.step();
      }
      fades += app.fadeFrames() - before;
      const auto mixed = screenOf(app.window());
      // The frame drawn whole with a buffer swap (after which the window is drawn whole again).
      app.setRaster(AppOptions::Raster::Every);
      app.step();
      const auto whole = screenOf(app.window());
      app.setRaster(AppOptions::Raster::Auto);
      app.step();
      const Difference d = between(mixed, whole);
      EXPECT_LE(d.most, 1) << d.pixels << " pixels differ";
      worst.most = std::max(worst.most, d.most);
      pixels = std::max(pixels, d.pixels);
    }
    EXPECT_EQ(fades, 12) << "frames drawn as a mix";
    std::printf("%s: mixed frames against frames drawn whole: at most %ld pixels differ, by at most %d\n",
                fit.name.c_str(), pixels, worst.most);
  }
}
#endif
