/*
 * Measures what an idle scene costs by running a fixed number of frames in one raster mode and
 * dividing the growth of three running counters by the time those frames would last in a window.
 * The counters are the calling thread's CPU time, the frames drawn and the pixels presented. The
 * window mode goes first, and its picture is compared while still on the target; only then does
 * the whole mode run. The environment has to be prepared before the driver starts SDL.
 */
#include "bench/hall/IdleWindow.h"

#include <time.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/client/support/LiveClientSupport.h"

namespace dorvane::bench {

namespace {

// 1200 / 60.0 = 20 s of window time, not the time the run takes: 1 s of CPU gives a share of 0.05.
constexpr double kSeconds = kIdleFrames / 60.0;

double threadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// An empty result means the file could not be loaded or converted. Rows are copied one at a time
// because a surface's pitch may exceed its width times 4.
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

}  // namespace

void prepareIdleBench() {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DORVANE_APP_DIR")) setenv("DORVANE_APP_DIR", DORVANE_BUILT_APP_DIR, 1);
  if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
}

std::string idleFontPath() {
  const std::string app = testing::builtAppDir().string() + "/fonts/default.ttc";
  return std::filesystem::exists(app) ? app : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

IdleFigures measureIdle(engine::TestDriver& driver, engine::AppOptions::Raster raster) {
  auto& app = driver.app();
  app.setRaster(raster);
  driver.runFrames(2);
  const long d0 = app.drawnFrames();
  const long long p0 = app.presentedPixels();
  const double c0 = threadCpu();
  driver.runFrames(kIdleFrames);
  IdleFigures f;
  f.share = (threadCpu() - c0) / kSeconds;
  f.framesPerSecond = static_cast<double>(app.drawnFrames() - d0) / kSeconds;
  f.pixelsPerSecond = static_cast<double>(app.presentedPixels() - p0) / kSeconds;
  return f;
}

long pixelsDrawnInPartDiffering(engine::TestDriver& driver) {
  const auto tmp = std::filesystem::temp_directory_path();
  const std::string tag = std::to_string(::getpid()) + ".png";
  const std::string damaged = (tmp / ("bench_idle_window_" + tag)).string();
  const std::string whole = (tmp / ("bench_idle_whole_" + tag)).string();
  // Taken before the raster mode changes, and no frame is run before the second picture, so both
  // show the same moment.
  const bool shotA = driver.screenshot(damaged);
  driver.app().setRaster(engine::AppOptions::Raster::Auto);
  const bool shotB = driver.screenshot(whole);
  const std::vector<std::uint8_t> a = pixels(damaged), b = pixels(whole);
  long differ = shotA && shotB && !a.empty() && a.size() == b.size() ? 0 : -1;
  // Alpha is ignored, and a pixel counts once however many channels differ: (10, 20, 30) against
  // (11, 25, 30) adds 1.
  for (std::size_t i = 0; differ >= 0 && i + 3 < a.size(); i += 4)
    differ += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  std::filesystem::remove(damaged);
  std::filesystem::remove(whole);
  return differ;
}

IdleFigures measureBothModes(engine::TestDriver& driver) {
  using Raster = engine::AppOptions::Raster;
  std::printf("%-7s %10s %10s %16s\n", "mode", "core %", "frames/s", "pixels/s");
  const IdleFigures window = measureIdle(driver, Raster::Window);
  std::printf("%-7s %10.2f %10.1f %16.0f\n", "window", window.share * 100, window.framesPerSecond,
              window.pixelsPerSecond);
  const long differ = pixelsDrawnInPartDiffering(driver);
  const IdleFigures every = measureIdle(driver, Raster::Every);
  std::printf("%-7s %10.2f %10.1f %16.0f\n", "whole", every.share * 100, every.framesPerSecond,
              every.pixelsPerSecond);
  std::printf("\nwhole stage: %d pixels a frame\n", 768 * 1024);
  std::printf("picture drawn in part against the same frame drawn whole: %s (%ld pixels differ)\n",
              differ == 0 ? "identical" : "DIFFERENT", differ);
  return window;
}

}  // namespace dorvane::bench
