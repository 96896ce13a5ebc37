// bench_memory: what the client holds in memory, started as a player starts it, headless against
// the local test server in-process.
//   login   decoded pictures resident (CPU surfaces), GPU copies, live textures and RSS once the
//           login scene is on display;
//   passes  a player logged in (veteran01, every hall entry open) opens every scene of the
//           screen table in turn and comes back to the hall; RSS after each pass, so that growth
//           per pass after the first shows;
//   frames  software frame time of the mail list, the friend list and the hall, every frame drawn.
// RSS is read after giving freed heap back to the system (malloc_trim), unless --no-trim.
// --screenshots=DIR writes the login scene, the hall and each scene of the first pass as PNG at a
// fixed frame on the fixed clock: runs of two trees can be compared byte for byte.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "application/model/ModuleProxy.h"
#include "application/view/ui/components/notice/NoticeManager.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/TextureData.h"
#include "engine/runtime/AppOptions.h"
#include "tests/client/support/LiveClientSupport.h"

namespace {

using dorvane::GameSignals;
using dorvane::Payload;

double rssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double mb(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

long long gpuBytes() {
  long long n = 0;
  for (const engine::TextureData* t : engine::TextureStats::getInstance().gpuResident)
    n += static_cast<long long>(t->byteSize());
  return n;
}

double heapMb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

std::string fontPath() {
  const std::string app = dorvane::testing::builtAppDir().string() + "/fonts/default.ttc";
  return std::filesystem::exists(app) ? app : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// Every scene of the screen table a player can open from the hall with no data of its own.
std::vector<std::string> sceneNames() {
  std::vector<std::string> out;
  const auto rows = dorvane::ModuleProxy::getInstance().getManager("SceneManager");
  if (!rows) return out;
  for (const auto& row : *rows) {
    const auto e = row.find("openEvent");
    if (e == row.end() || !e->is_string()) continue;
    const std::string name = *e;
    // The login and server list belong to a logged-out player; a battle needs a fight to show.
    if (name == "scenes_login_view" || name == "scenes_area_view" || name == "scenes_fight_view" ||
        name == "scenes_main_view")
      continue;
    out.push_back(name);
  }
  return out;
}

void openScene(engine::TestDriver& driver, const std::string& name, int frames) {
  GameSignals::scenesViewSignal.dispatch(Payload::named(name));
  driver.runFrames(frames);
}

// Median wall milliseconds of one frame, every frame drawn on the software renderer.
double frameMs(dorvane::testing::StartupWorld& world, int frames) {
  auto& app = world.driver.app();
  app.setRaster(engine::AppOptions::Raster::Every);
  world.driver.runFrames(3);
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.driver.runFrames(1);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  app.setRaster(engine::AppOptions::Raster::Auto);
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

}  // namespace

int main(int argc, char** argv) {
  int passes = 4, frames = 90;
  std::string shots;
  bool trim = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--passes=", 9) == 0) passes = std::max(2, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::max(10, std::atoi(argv[i] + 9));
    else if (std::strncmp(argv[i], "--screenshots=", 14) == 0) shots = argv[i] + 14;
    else if (std::strcmp(argv[i], "--no-trim") == 0) trim = false;
    else {
      std::fprintf(stderr, "usage: bench_memory [--passes=N] [--frames=F] [--screenshots=DIR] [--no-trim]\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DORVANE_APP_DIR")) setenv("DORVANE_APP_DIR", DORVANE_BUILT_APP_DIR, 1);
  if (!shots.empty()) std::filesystem::create_directories(shots);
  // The client's own trace lines are not the benchmark's output.
  const bool quiet = !std::getenv("BENCH_MEMORY_TRACE");
  if (quiet) {
    if (std::FILE* f = std::freopen("/dev/null", "w", stderr)) (void)f;
  }

  dorvane::testing::StartupWorld world;
  if (!world.started) return 2;
  engine::FontRegistry::getInstance().setDefaultFont(fontPath());
  dorvane::testing::prepareLiveStartup(world);
  auto shot = [&](const std::string& name) {
    if (!shots.empty()) world.driver.screenshot(shots + "/" + name + ".png");
  };

  auto entry = dorvane::testing::startLiveClient(world);
  if (!dorvane::testing::runUntilSceneShown(world)) {
    std::printf("bench_memory: the login scene never came\n");
    return 1;
  }
  world.driver.runFrames(60);
  shot("scenes_login_view");
  auto& stats = engine::TextureStats::getInstance();
  const double decodedLogin = mb(stats.surfaceBytes), rssLogin = rssMb();
  std::printf("login scene: decoded pictures %.1f MB in %ld live textures (all textures %.1f MB), GPU copies %.1f MB, "
              "heap %.1f MB, RSS %.1f MB\n",
              decodedLogin, stats.liveTextures, mb(stats.liveBytes), mb(gpuBytes()), heapMb(), rssLogin);

  if (!dorvane::testing::loginToNotice(world, "veteran01", "secret03")) {
    std::printf("bench_memory: the login did not reach the notice page\n");
    return 1;
  }
  dorvane::NoticeManager::getInstance().enterGame();
  if (!world.driver.runUntil([&] { return world.driver.find("UserInfoView") != nullptr; }, 600, 30)) {
    std::printf("bench_memory: the hall never came\n");
    return 1;
  }
  world.driver.runFrames(frames);
  shot("scenes_main_view");

  const std::vector<std::string> scenes = sceneNames();
  std::vector<double> rss;
  std::printf("\n%-5s %9s %9s %12s %9s\n", "pass", "RSS MB", "heap MB", "textures MB", "GPU MB");
  for (int pass = 0; pass < passes; ++pass) {
    for (const std::string& s : scenes) {
      openScene(world.driver, s, frames);
      if (pass == 0) shot(s);
      openScene(world.driver, "scenes_main_view", frames);
    }
    if (trim) malloc_trim(0);
    rss.push_back(rssMb());
    std::printf("%-5d %9.1f %9.1f %12.1f %9.1f\n", pass + 1, rss.back(), heapMb(), mb(stats.liveBytes),
                mb(gpuBytes()));
  }

  std::printf("\n%-22s %10s\n", "software frame", "median ms");
  openScene(world.driver, "scenes_main_view", frames);
  const double hall = frameMs(world, 30);
  openScene(world.driver, "scenes_email_view", frames);
  const double mail = frameMs(world, 30);
  openScene(world.driver, "scenes_friend_view", frames);
  const double friends = frameMs(world, 30);
  std::printf("%-22s %10.2f\n%-22s %10.2f\n%-22s %10.2f\n", "hall", hall, "mail list", mail, "friend list", friends);

  const double perPass = (rss.back() - rss[1]) / static_cast<double>(rss.size() - 2);
  std::printf("\ntarget: decoded pictures at the login scene <= 40 MB: %.1f MB, %s\n", decodedLogin,
              verdict(decodedLogin <= 40));
  std::printf("target: RSS at the login scene <= 150 MB: %.1f MB, %s\n", rssLogin, verdict(rssLogin <= 150));
  std::printf("target: RSS per pass after the first <= 1 MB: %+.2f MB (passes 2..%d), %s\n", perPass, passes,
              verdict(perPass <= 1.0));
  std::printf("target: mail and friend list software frame <= 6 ms: %.2f / %.2f ms, %s\n", mail, friends,
              verdict(mail <= 6 && friends <= 6));
  std::fflush(nullptr);
  // The process-wide objects are not torn down: the program ends here.
  _exit(0);
}
