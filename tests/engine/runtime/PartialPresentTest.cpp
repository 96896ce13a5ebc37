// An OpenGL window on X11 draws a changed frame into its buffer, which it never swaps, and sends
// only the damaged rectangles to the screen. What the screen then shows must be what the same
// frame drawn whole shows, at any scale and with bars beside the stage (a scale of fractional
// pixels draws whole frames). Runs where a display with GLX's copy of sub-buffers is at hand
// (DISPLAY set), and is skipped elsewhere.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextureData.h"
#include "engine/runtime/Application.h"

#if defined(DORVANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
// Last: X11's headers define names such as None and Screen.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

using namespace engine;

namespace {

constexpr int kW = 240, kH = 200;

std::shared_ptr<Texture> noise(int w, int h, unsigned seed) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  unsigned s = seed;
  for (auto& b : px) b = static_cast<std::uint8_t>((s = s * 1103515245u + 12345u) >> 16);
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return Texture::fromPixels(w, h, px.data());
}

// The window's pixels as the X server holds them, read back from the server.
struct WindowPixels {
  int w = 0, h = 0;
  std::vector<unsigned long> pixels;
};

WindowPixels grab(SDL_Window* window) {
  WindowPixels out;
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
  out.w = attributes.width, out.h = attributes.height;
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.pixels.push_back(XGetPixel(image, x, y) & 0xffffff);
  XDestroyImage(image);
  return out;
}

long differing(const WindowPixels& a, const WindowPixels& b) {
  if (a.w != b.w || a.h != b.h || a.pixels.empty()) return -1;
  long n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

// Puts the environment back as it was when the test is done.
class Env {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? old : "", old != nullptr});
    setenv(name, value, 1);
  }
  ~Env() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      if (it->had) setenv(it->name.c_str(), it->value.c_str(), 1);
      else unsetenv(it->name.c_str());
  }

 private:
  struct Saved {
    std::string name, value;
    bool had;
  };
  std::vector<Saved> saved_;
};

}  // namespace

TEST(PartialPresent, TheScreenShowsWhatTheWholeFrameShowsAfterFramesSentInPart) {
  if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  struct Fit {
    std::string name;
    double scale;
    int resizeW, resizeH;  // 0: the window as it opens
    bool inPart;
  };
  const std::vector<Fit> fits = {
      {"the stage's own size", 1, 0, 0, true},
      {"scaled by 2", 2, 0, 0, true},
      {"resized wider: bars at the sides", 1, 300, 200, true},
      {"resized taller, scaled by 2: bars above and below", 1, 480, 460, true},
      {"scaled by 1.5", 1.5, 0, 0, false},
      {"scaled by 0.7, bars above and below", 0.7, 168, 160, false},
  };
  for (const Fit& fit : fits) {
    SCOPED_TRACE(fit.name);
    Env env;
    env.set("SDL_VIDEODRIVER", "x11");
    env.set("SDL_RENDER_DRIVER", "opengl");
    AppOptions options;
    options.width = kW;
    options.height = kH;
    options.windowScale = fit.scale;
    options.fixedClock = true;
    Application app(options);
    if (!app.ok() || !app.window()) GTEST_SKIP() << "no X11 window: " << app.error();
    if (!app.presentsInPart()) GTEST_SKIP() << "this display's OpenGL cannot copy parts of a window's buffer";

    const StagePtr& stage = app.stage();
    stage->setColor(0x305070);
    stage->addChild(Image::create(noise(kW, kH, 1)));
    auto badge = Image::create(noise(24, 24, 2));
    badge->setPosition(40, 40);
    stage->addChild(badge);
    auto corner = Quad::create(16, 16, 0xff8000);
    corner->setPosition(kW - 20, kH - 20);  // near the bottom edge: rows counted from the bottom
    stage->addChild(corner);
    auto clipped = Sprite::create();
    clipped->setPosition(120, 90);
    clipped->setClipRect(Rectangle{0, 0, 60, 40});
    auto row = Image::create(noise(90, 30, 3));
    clipped->addChild(row);
    stage->addChild(clipped);
    if (fit.resizeW > 0) SDL_SetWindowSize(app.window(), fit.resizeW, fit.resizeH);
    // Past the opening frames: the first is swapped, the next that changes is sent whole.
    for (int i = 0; i < 10; ++i) {
      corner->setX(static_cast<float>(kW - 20 - i % 2));
      app.step();
    }

    // Each change runs over a few frames, every one sent in part, before the screen is read.
    const std::vector<std::pair<std::string, std::function<void(int)>>> changes = {
        {"pulse", [&](int i) { badge->setScale(1.0f + 0.04f * static_cast<float>(i)); }},
        {"moved by fractions of a pixel", [&](int i) { badge->setPosition(40.3f + 7.1f * static_cast<float>(i), 44); }},
        {"the bottom corner pulses", [&](int i) { corner->setScale(1.0f - 0.1f * static_cast<float>(i)); }},
        {"scrolled under its clip", [&](int i) { row->setX(-5.5f * static_cast<float>(i)); }},
        {"hidden", [&](int) { corner->setVisible(false); }},
    };
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(name);
      const long drawn = app.drawnFrames();
      for (int i = 1; i <= 3; ++i) {
        change(i);
        app.step();
        EXPECT_EQ(!app.lastDamage().empty(), fit.inPart) << "frame " << i << " sent in part";
      }
      EXPECT_GT(app.drawnFrames(), drawn);
      const WindowPixels inPart = grab(app.window());
      // The same frame drawn and sent whole through the same buffer...
      app.setRaster(AppOptions::Raster::Auto);
      app.step();
      EXPECT_TRUE(app.lastDamage().empty());
      EXPECT_EQ(differing(inPart, grab(app.window())), 0) << "pixels that differ from the frame sent whole";
      // ...and drawn whole with a buffer swap.
      app.setRaster(AppOptions::Raster::Every);
      app.step();
      EXPECT_EQ(differing(inPart, grab(app.window())), 0) << "pixels that differ from the frame drawn whole and swapped";
      app.setRaster(AppOptions::Raster::Auto);
      app.step();
    }
  }
}

#endif
