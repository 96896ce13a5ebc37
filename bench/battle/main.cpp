// bench_battle: veteran01 fights story stage 810101 headless against the local test server
// in-process, as a player does: two cards a turn against the second monster, turn by turn to the
// result popup. Every frame from the fight request to the result is timed (main-thread CPU: logic
// and walk; headless frames are not rasterised) and its calls of the global operator new counted.
// Frames are reported in four sets: the opening (from the fight request, through the frames under
// the loading clouds, the one that builds the battle and the one that shows it, to the first ready
// phase), frames in which a reply arrived, the frame that opens the result popup (a screen built
// from the layout, as a scene opening is), and the rest (playback and waiting).
// Pictures decoded ahead are decoded on the decoding thread; a frame that needs one first waits
// for it, which its wall time shows (the opening's slowest frame is given in both). The opening's
// frames are paced as a 60 Hz display paces a window's (each given 1/60 s of wall time), so that
// the thread has the time between frames a player's client gives it.
// --frames prints every frame of the fight (CPU µs, wall µs, allocations, set, pixels decoded on
// the main thread).
// --shots DIR writes a picture of every frame of the opening and of every tenth frame after it
// (DIR/frame-NNNN.png, on the fixed clock): two builds that show the same write the same files.
// Taking pictures rasterises those frames and a frame waiting for a reply waits 20 ms first (so that
// the reply comes in the same frame each run): the times of such a run are not the bench's.
// --auto fights the same stage on automatic play instead: the auto button tapped in the first ready
// phase, and every later round played without a tap.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "application/event/GameSignals.h"
#include "application/utils/debug/DebugStatement.h"
#include "bench/render/AllocationCounter.h"
#include "engine/display/FontRegistry.h"
#include "engine/display/TextureData.h"
#include "engine/net/NetActivity.h"
#include "engine/time/Random.h"
#include "tests/client/support/BattleTestSupport.h"

namespace {

using dorvane::bench::AllocationCounter;
namespace dt = dorvane::testing;

double clockSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double threadCpu() { return clockSeconds(CLOCK_THREAD_CPUTIME_ID); }
double wall() { return clockSeconds(CLOCK_MONOTONIC); }

// Pixels decoded on the main thread, and on the decoding thread, so far.
long long decodedHere() {
  const auto& stats = engine::TextureStats::getInstance();
  return stats.decodedPixels - stats.decodedPixelsAhead;
}

std::string fontPath() {
  const std::string app = dt::builtAppDir().string() + "/fonts/default.ttc";
  return std::filesystem::exists(app) ? app : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

int fail(const char* what) {
  std::printf("bench_battle: %s\n", what);
  std::fflush(nullptr);
  _exit(1);
}

enum class Kind { Opening, Reply, Playback, Result };

constexpr double kFrameMicros = 1e6 / 60;

struct Frame {
  double micros;
  double wallMicros;
  long allocs;
  Kind kind;
  long long decoded;  // pixels decoded from encoded pictures on the main thread
};

class Recorder {
 public:
  Recorder(engine::TestDriver& driver, std::string shots) : driver_(driver), shots_(std::move(shots)) {}
  void frame(Kind kind) {
    const std::size_t waiting = engine::NetActivity::getInstance().inFlight();
    // Pictures of the same frames show the same moment: a reply is given the time to come before
    // the frame that polls for it.
    if (!shots_.empty() && waiting > 0) usleep(20000);
    const long a0 = AllocationCounter::getInstance().count();
    const long long d0 = decodedHere();
    const double c0 = threadCpu(), w0 = wall();
    driver_.runFrames(1);
    const double us = (threadCpu() - c0) * 1e6, wallUs = (wall() - w0) * 1e6;
    if (kind == Kind::Opening && wallUs < kFrameMicros) usleep(static_cast<useconds_t>(kFrameMicros - wallUs));
    const long allocs = AllocationCounter::getInstance().count() - a0;
    const long long decoded = decodedHere() - d0;
    const bool replied = engine::NetActivity::getInstance().inFlight() < waiting;
    const bool result = !resultSeen_ && dt::shownFightResult();
    resultSeen_ = resultSeen_ || result;
    frames_.push_back(
        {us, wallUs, allocs, kind == Kind::Opening ? kind : (result ? Kind::Result : replied ? Kind::Reply : kind), decoded});
    shoot(kind);
  }
  bool until(const std::function<bool()>& done, int maxFrames, Kind kind) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      frame(kind);
    }
    return done();
  }
  // A tap and the frame it is read in.
  bool tap(const engine::DisplayObjectPtr& o) {
    const long a0 = AllocationCounter::getInstance().count();
    const long long d0 = decodedHere();
    const double c0 = threadCpu(), w0 = wall();
    const bool ok = driver_.tap(o);
    frames_.push_back({(threadCpu() - c0) * 1e6, (wall() - w0) * 1e6, AllocationCounter::getInstance().count() - a0,
                       Kind::Playback, decodedHere() - d0});
    shoot(Kind::Playback);
    return ok;
  }
  const std::vector<Frame>& frames() const { return frames_; }

 private:
  void shoot(Kind kind) {
    const std::size_t index = frames_.size() - 1;
    if (shots_.empty() || (kind != Kind::Opening && index % 10 != 0)) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%04zu.png", index);
    if (!driver_.screenshot(shots_ + name)) fail("a picture could not be written");
  }
  engine::TestDriver& driver_;
  std::string shots_;
  std::vector<Frame> frames_;
  bool resultSeen_ = false;
};

struct Summary {
  std::size_t n = 0;
  double maxUs = 0, medianUs = 0;
  long maxAllocs = 0, medianAllocs = 0;
  double meanAllocs = 0;
};

Summary summarise(const std::vector<Frame>& all, Kind kind) {
  std::vector<double> us;
  std::vector<long> al;
  for (const auto& f : all)
    if (f.kind == kind) us.push_back(f.micros), al.push_back(f.allocs);
  Summary s;
  s.n = us.size();
  if (us.empty()) return s;
  std::sort(us.begin(), us.end());
  std::sort(al.begin(), al.end());
  s.maxUs = us.back(), s.medianUs = us[us.size() / 2];
  s.maxAllocs = al.back(), s.medianAllocs = al[al.size() / 2];
  double sum = 0;
  for (long a : al) sum += static_cast<double>(a);
  s.meanAllocs = sum / static_cast<double>(al.size());
  return s;
}

std::size_t openingFrames(const std::vector<Frame>& all) {
  std::size_t n = 0;
  while (n < all.size() && all[n].kind == Kind::Opening) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  bool listFrames = false, automatic = false;
  std::string shots;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0) listFrames = true;
    else if (std::strcmp(argv[i], "--auto") == 0) automatic = true;
    else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) shots = argv[++i];
  }
  if (!shots.empty()) std::filesystem::create_directories(shots);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!std::getenv("DORVANE_APP_DIR")) setenv("DORVANE_APP_DIR", DORVANE_BUILT_APP_DIR, 1);
  if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;

  dt::StartupWorld world;
  if (!world.started) return fail("the test server did not start");
  engine::FontRegistry::getInstance().setDefaultFont(fontPath());
  dt::resetHallState();
  dt::prepareLiveStartup(world);
  dt::resetFight();
  // The same fight every run: the server's rolls and the client's shakes and effects.
  world.server.setSeed(1);
  engine::Random::getInstance().seed(1);
  world.server.withState([](testserver::GameState& s) {
    s.playerData(*s.findRole(1003, 8001))["cardList"] = "1,11,12,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  });
  std::shared_ptr<dorvane::vollun> entry;
  if (!dt::enterHallAs(world, entry, "veteran01", "secret03")) return fail("the hall did not open");
  dorvane::GameConfig::getInstance().isOpenAutoFight = automatic;
  world.driver.runFrames(120);

  Recorder rec(world.driver, shots);
  const long decodesBefore = engine::TextureStats::getInstance().decodes;
  const long long decodedBefore = engine::TextureStats::getInstance().decodedPixels;
  dorvane::DebugStatement::getInstance().fightStarter(1, {{"pid", 810101}, {"plevel", 1}});
  // The opening, frame by frame: when the scene is built and when it shows.
  std::shared_ptr<dorvane::FightSceneView> view;
  std::size_t builtAt = 0, shownAt = 0;
  const bool ready = rec.until(
      [&] {
        // Found before a frame: made or shown in the frame before it.
        if (!view && (view = dt::shownBattle())) builtAt = rec.frames().size() - 1;
        if (view && !shownAt && view->visible()) shownAt = rec.frames().size() - 1;
        return view && dt::turnReady(*view);
      },
      2100, Kind::Opening);
  if (!view) return fail("no battle opened");
  if (!ready) return fail("the first turn never came");
  const long openingDecodes = engine::TextureStats::getInstance().decodes - decodesBefore;
  const long long openingDecoded = engine::TextureStats::getInstance().decodedPixels - decodedBefore;
  const auto second = view->fightRound->enemyList.size() > 1 ? view->fightRound->enemyList[1] : nullptr;

  int turns = 0;
  if (automatic) {
    if (!view->autofight_btn || !view->autofight_btn->visible()) return fail("no auto button");
    rec.tap(view->autofight_btn);
    if (!rec.until([] { return dt::shownFightResult() != nullptr; }, 20000, Kind::Playback)) return fail("no result");
    turns = view->roundIndex;
  }
  while (!automatic && !dt::shownFightResult() && turns < 12) {
    ++turns;
    const std::vector<int> ids = dt::handIds(*view);
    for (std::size_t i = 0; i < std::min<std::size_t>(2, ids.size()); ++i) {
      rec.tap(view->getCardBoxItem(ids[i])->handCardView);
      for (int k = 0; k < 8; ++k) rec.frame(Kind::Playback);
    }
    if (second && second->imgContainer && second->hp > 0 && second->imgContainer->visible()) {
      rec.tap(second->imgContainer);
      for (int k = 0; k < 2; ++k) rec.frame(Kind::Playback);
    }
    const auto turn = dt::turnCommand(*view);
    rec.tap(view->startFight_btn);
    if (!rec.until([&] { return dt::turnPlayed(*view, turn); }, 2400, Kind::Playback)) return fail("a turn never ended");
  }
  if (!dt::shownFightResult()) return fail("no result");

  const auto& frames = rec.frames();
  if (listFrames) {
    const char* names[] = {"opening", "reply", "playback", "result"};
    for (std::size_t i = 0; i < frames.size(); ++i)
      std::printf("%5zu %10.1f %10.1f %7ld %-8s %9lld\n", i, frames[i].micros, frames[i].wallMicros, frames[i].allocs,
                  names[static_cast<int>(frames[i].kind)], frames[i].decoded);
  }
  std::printf("%s battle of %d turns, %zu frames\n", automatic ? "automatic" : "manual", turns, frames.size());
  std::printf("opening: the scene built in frame %zu, shown in frame %zu, the first turn the player's after frame %zu\n",
              builtAt, shownAt, openingFrames(frames) - 1);
  long long decoded = 0, mostDecoded = 0;
  double slowestWall = 0;
  for (std::size_t i = 0; i < openingFrames(frames); ++i) {
    decoded += frames[i].decoded, mostDecoded = std::max(mostDecoded, frames[i].decoded);
    slowestWall = std::max(slowestWall, frames[i].wallMicros);
  }
  std::printf("opening: %.2f M pixels decoded from pictures' bytes (%ld decodes), %.2f M on the main thread, at most "
              "%.2f M in one frame\n",
              static_cast<double>(openingDecoded) / 1e6, openingDecodes, static_cast<double>(decoded) / 1e6,
              static_cast<double>(mostDecoded) / 1e6);
  std::printf("%-22s %7s %11s %11s %10s %10s %10s\n", "frames", "count", "median µs", "max µs", "median new",
              "mean new", "max new");
  const Summary play = summarise(frames, Kind::Playback), reply = summarise(frames, Kind::Reply),
                open = summarise(frames, Kind::Opening), result = summarise(frames, Kind::Result);
  auto row = [](const char* name, const Summary& s) {
    std::printf("%-22s %7zu %11.1f %11.1f %10ld %10.1f %10ld\n", name, s.n, s.medianUs, s.maxUs, s.medianAllocs,
                s.meanAllocs, s.maxAllocs);
  };
  row("playback and waiting", play);
  row("a reply arrived", reply);
  row("opening", open);
  row("result popup opens", result);
  const double slowest = std::max(play.maxUs, reply.maxUs);
  std::printf("\ntarget: slowest opening frame (the fight request to the first ready phase) <= 50 ms: %.2f ms, %s\n",
              open.maxUs / 1000, open.maxUs <= 50000 ? "met" : "NOT met");
  std::printf("        the same in wall time (waits for the decoding thread included): %.2f ms, %s\n",
              slowestWall / 1000, slowestWall <= 50000 ? "met" : "NOT met");
  std::printf("target: slowest battle frame (playback, waiting and replies) <= 8 ms: %.2f ms, %s\n", slowest / 1000,
              slowest <= 8000 ? "met" : "NOT met");
  std::printf("target: operator new per playback or waiting frame, median 0: %ld, %s\n", play.medianAllocs,
              play.medianAllocs == 0 ? "met" : "NOT met");
  std::printf("target: operator new per playback or waiting frame, max <= 100: %ld, %s\n", play.maxAllocs,
              play.maxAllocs <= 100 ? "met" : "NOT met");
  std::fflush(nullptr);
  _exit(0);
}
