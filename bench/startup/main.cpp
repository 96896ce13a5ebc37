// bench_startup: the client started as a player starts it, headless against the local test
// server in-process, until the login scene is on display. Each run is a child process of its
// own (the client's process-wide objects start fresh); the figures are medians over the runs.
//   auto   the picture is drawn only when taken (what `dorvane --headless` and the tests do)
//   every  every frame drawn on the software renderer (how start-up ran before)
//   off    nothing walked or drawn: what the rest of the start-up costs
// Figures per run: frames, wall seconds, CPU seconds of the client's thread, and of the process
// (the test server's threads included).

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/FontRegistry.h"
#include "engine/runtime/AppOptions.h"
#include "tests/client/support/LiveClientSupport.h"

namespace {

struct Run {
  double frames = 0, wall = 0, threadCpu = 0, processCpu = 0;
  bool ok = false;
};

double cpuSeconds(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string fontPath() {
  const std::string app = dorvane::testing::builtAppDir().string() + "/fonts/default.ttc";
  return std::filesystem::exists(app) ? app : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// In the child: one start-up, figures written to fd.
int startOnce(engine::AppOptions::Raster raster, int fd) {
  Run r;
  {
    dorvane::testing::StartupWorld world;
    if (!world.started) return 2;
    engine::FontRegistry::getInstance().setDefaultFont(fontPath());
    dorvane::testing::prepareLiveStartup(world);
    world.driver.app().setRaster(raster);
    const double t0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID), p0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto w0 = std::chrono::steady_clock::now();
    const long f0 = world.driver.app().frame();
    auto entry = dorvane::testing::startLiveClient(world);
    r.ok = dorvane::testing::runUntilSceneShown(world);
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    r.threadCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - t0;
    r.processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - p0;
    r.frames = static_cast<double>(world.driver.app().frame() - f0);
    if (::write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) return 3;
  }
  // The process-wide objects are not torn down: the child ends here.
  std::fflush(nullptr);
  _exit(0);
}

bool runChild(engine::AppOptions::Raster raster, Run& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t pid = fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The client's own trace lines are not the benchmark's output.
    if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    _exit(startOnce(raster, fds[1]));
  }
  ::close(fds[1]);
  const bool got = ::read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  ::close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return got && out.ok;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<std::string> modes = {"auto", "every", "off"};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    else if (std::strncmp(argv[i], "--modes=", 8) == 0) {
      modes.clear();
      std::string list = argv[i] + 8;
      for (std::size_t b = 0; b <= list.size();) {
        const std::size_t e = std::min(list.find(',', b), list.size());
        modes.push_back(list.substr(b, e - b));
        b = e + 1;
      }
    } else {
      std::fprintf(stderr, "usage: bench_startup [--runs=N] [--modes=auto,every,off]\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DORVANE_APP_DIR")) setenv("DORVANE_APP_DIR", DORVANE_BUILT_APP_DIR, 1);

  std::printf("%-6s %5s %8s %9s %10s %11s\n", "raster", "runs", "frames", "wall s", "thread s", "process s");
  double autoCpu = 0, offCpu = 0;
  for (const std::string& m : modes) {
    const auto raster = m == "every" ? engine::AppOptions::Raster::Every
                        : m == "off" ? engine::AppOptions::Raster::Off
                                     : engine::AppOptions::Raster::Auto;
    std::vector<double> frames, wall, thread, process;
    for (int i = 0; i < runs; ++i) {
      Run r;
      if (!runChild(raster, r)) {
        std::fprintf(stderr, "bench_startup: a %s start-up did not reach the login scene\n", m.c_str());
        return 1;
      }
      frames.push_back(r.frames), wall.push_back(r.wall), thread.push_back(r.threadCpu), process.push_back(r.processCpu);
    }
    std::printf("%-6s %5d %8.0f %9.3f %10.3f %11.3f\n", m.c_str(), runs, median(frames), median(wall), median(thread),
                median(process));
    if (m == "auto") autoCpu = median(process);
    if (m == "off") offCpu = median(process);
  }
  if (autoCpu > 0) {
    std::printf("\ntarget: start to login scene <= 1.5 s CPU: %.3f s, %s\n", autoCpu, autoCpu <= 1.5 ? "met" : "NOT met");
    if (offCpu > 0)
      std::printf("target: within 3 x of the run with rendering off: %.2f x, %s\n", autoCpu / offCpu,
                  autoCpu <= 3 * offCpu ? "met" : "NOT met");
  }
  return 0;
}
