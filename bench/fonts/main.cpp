// bench_fonts: the application's fonts opened as the start-up opens them (the default font and the
// named fonts "nameFont" and "skillFont", copies of one font, at the sizes the first screens use),
// in a fresh process each run: the wall and CPU time of the first openings, which read the files,
// and how much the process grew (resident memory), which is mostly the fonts' bytes kept.
//   bench_fonts [--runs=N]

#include <SDL_ttf.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/FontRegistry.h"

namespace {

struct Run {
  double wallMs = 0, cpuMs = 0, grewMb = 0;
  bool ok = false;
};

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

Run openOnce(const std::string& fonts) {
  Run r;
  if (TTF_Init() != 0) return r;
  auto& registry = engine::FontRegistry::getInstance();
  registry.setDefaultFont(fonts + "/default.ttc");
  registry.registerFont("nameFont", fonts + "/nameFont.ttc");
  registry.registerFont("skillFont", fonts + "/skillFont.ttc");
  const double rss0 = residentMb(), c0 = cpuMs();
  const auto w0 = std::chrono::steady_clock::now();
  r.ok = true;
  for (const char* name : {"", "nameFont", "skillFont"})
    for (int size : {20, 24})
      r.ok = registry.font(name, size, false) != nullptr && r.ok;
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
  r.cpuMs = cpuMs() - c0;
  r.grewMb = residentMb() - rss0;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      runs = std::max(1, std::atoi(argv[i] + 7));
    } else {
      std::fprintf(stderr, "usage: bench_fonts [--runs=N]\n");
      return 2;
    }
  }
  const char* app = std::getenv("DORVANE_APP_DIR");
  const std::string fonts = std::string(app && *app ? app : DORVANE_BUILT_APP_DIR) + "/fonts";
  std::vector<double> wall, cpu, grew;
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      const Run r = openOnce(fonts);
      const bool written = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
      _exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    Run r;
    const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!got || !r.ok) {
      std::fprintf(stderr, "bench_fonts: the fonts in %s did not open\n", fonts.c_str());
      return 1;
    }
    wall.push_back(r.wallMs), cpu.push_back(r.cpuMs), grew.push_back(r.grewMb);
  }
  std::printf("three fonts, two sizes each, first opened: %d runs\n", runs);
  std::printf("%-18s %9s %9s\n", "", "min", "median");
  std::printf("%-18s %9.2f %9.2f\n", "wall ms", *std::min_element(wall.begin(), wall.end()), median(wall));
  std::printf("%-18s %9.2f %9.2f\n", "CPU ms", *std::min_element(cpu.begin(), cpu.end()), median(cpu));
  std::printf("%-18s %9.2f %9.2f\n", "resident MB grew", *std::min_element(grew.begin(), grew.end()), median(grew));
  return 0;
}
