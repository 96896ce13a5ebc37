// bench_hall: veteran01 logs in against the local test server in-process and the main hall stays
// idle, its badges pulsing. Each mode runs 1,200 frames (20 s of a window at 60 frames a second)
// on the fixed clock and reports the main thread's CPU over those 20 s as a share of one core,
// with the frames drawn and the stage pixels drawn and presented per second:
//   window  every frame drawn as a window draws it, into the headless target: a frame like the
//           last is not drawn, one that differs is drawn and presented only where it differs
//   whole   every frame drawn and presented whole (how a window drew before)
// Then the picture the window mode leaves is compared with the hall drawn whole.

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "application/event/GameSignals.h"
#include "engine/display/FontRegistry.h"
#include "engine/runtime/AppOptions.h"
#include "tests/client/support/LiveClientSupport.h"

namespace {

constexpr int kFrames = 1200;
constexpr double kSeconds = kFrames / 60.0;

double threadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string fontPath() {
  const std::string app = dorvane::testing::builtAppDir().string() + "/fonts/default.ttc";
  return std::filesystem::exists(app) ? app : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

std::vector<std::uint8_t> pixels(const std::string& path) {
  std::vector<std::uint8_t> out;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return out;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return out;
  for (int y = 0; y < c->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch;
    out.insert(out.end(), row, row + c->w * 4);
  }
  SDL_FreeSurface(c);
  return out;
}

struct Figures {
  double share = 0, framesPerSecond = 0, pixelsPerSecond = 0;
};

Figures measure(engine::TestDriver& driver, engine::AppOptions::Raster raster) {
  auto& app = driver.app();
  app.setRaster(raster);
  driver.runFrames(2);
  const long d0 = app.drawnFrames();
  const long long p0 = app.presentedPixels();
  const double c0 = threadCpu();
  driver.runFrames(kFrames);
  Figures f;
  f.share = (threadCpu() - c0) / kSeconds;
  f.framesPerSecond = static_cast<double>(app.drawnFrames() - d0) / kSeconds;
  f.pixelsPerSecond = static_cast<double>(app.presentedPixels() - p0) / kSeconds;
  return f;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DORVANE_APP_DIR")) setenv("DORVANE_APP_DIR", DORVANE_BUILT_APP_DIR, 1);
  if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;

  dorvane::testing::StartupWorld world;
  if (!world.started) {
    std::printf("bench_hall: the test server did not start\n");
    return 1;
  }
  engine::FontRegistry::getInstance().setDefaultFont(fontPath());
  dorvane::testing::prepareLiveStartup(world);
  std::shared_ptr<dorvane::vollun> entry;
  if (!dorvane::testing::enterHallAs(world, entry, "veteran01", "secret03")) {
    std::printf("bench_hall: the hall did not open\n");
    return 1;
  }
  // Past the hall's opening: its replies in, its cover down.
  world.driver.runFrames(300);

  std::printf("%-7s %10s %10s %16s\n", "mode", "core %", "frames/s", "pixels/s");
  const Figures window = measure(world.driver, engine::AppOptions::Raster::Window);
  std::printf("%-7s %10.2f %10.1f %16.0f\n", "window", window.share * 100, window.framesPerSecond,
              window.pixelsPerSecond);
  // The picture the window mode left on its target, against the same frame drawn whole.
  const auto tmp = std::filesystem::temp_directory_path();
  const std::string damaged = (tmp / ("bench_hall_window_" + std::to_string(::getpid()) + ".png")).string();
  const std::string whole = (tmp / ("bench_hall_whole_" + std::to_string(::getpid()) + ".png")).string();
  const bool shotA = world.driver.screenshot(damaged);
  world.driver.app().setRaster(engine::AppOptions::Raster::Auto);
  const bool shotB = world.driver.screenshot(whole);
  const std::vector<std::uint8_t> a = pixels(damaged), b = pixels(whole);
  long differ = shotA && shotB && !a.empty() && a.size() == b.size() ? 0 : -1;
  for (std::size_t i = 0; differ >= 0 && i + 3 < a.size(); i += 4)
    differ += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  std::filesystem::remove(damaged);
  std::filesystem::remove(whole);

  const Figures every = measure(world.driver, engine::AppOptions::Raster::Every);
  std::printf("%-7s %10.2f %10.1f %16.0f\n", "whole", every.share * 100, every.framesPerSecond,
              every.pixelsPerSecond);
  std::printf("\nwhole stage: %d pixels a frame\n", 768 * 1024);
  std::printf("picture drawn in part against the same frame drawn whole: %s (%ld pixels differ)\n",
              differ == 0 ? "identical" : "DIFFERENT", differ);
  std::printf("\ntarget: hall idle in a window, software renderer <= 5 %% of a core: %.2f %%, %s\n",
              window.share * 100, window.share <= 0.05 ? "met" : "NOT met");
  std::fflush(nullptr);
  _exit(0);
}
