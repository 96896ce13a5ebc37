// bench_battle_window: veteran01 opens story stage 810101 against the local test server
// in-process, and the battle waits for the player's tap while its backdrop cross-fades between
// day and night. As bench_hall does for the hall, each mode runs 1,200 frames (20 s of a window)
// on the fixed clock and reports the main thread's CPU over those 20 s as a share of one core,
// with the frames drawn and the stage pixels drawn and presented per second:
//   window  every frame drawn as a window draws it, into the headless target
//   whole   every frame drawn and presented whole
// Then the picture the window mode leaves is compared with the same frame drawn whole.
// --screenshots=DIR writes the battle drawn whole at fixed frames after the turn came, on the
// fixed clock (the cross-fade at several phases), for comparing two trees byte for byte, and
// exits.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "application/event/GameSignals.h"
#include "application/utils/debug/DebugStatement.h"
#include "application/view/fight/PVE/components/FightPropertyView.h"
#include "bench/hall/IdleWindow.h"
#include "engine/display/FontRegistry.h"
#include "tests/client/support/BattleTestSupport.h"

namespace {

namespace dt = dorvane::testing;

int fail(const char* what) {
  std::printf("bench_battle_window: %s\n", what);
  std::fflush(nullptr);
  _exit(1);
}

// Frames after the turn came at which a picture is taken: the day picture whole, then the
// cross-fade on its way to night, at night, and on its way back.
constexpr int kShotFrames[] = {0, 45, 150, 300, 420};

void screenshots(engine::TestDriver& driver, const dorvane::FightSceneView& view, const std::string& dir) {
  std::filesystem::create_directories(dir);
  driver.app().setRaster(engine::AppOptions::Raster::Auto);
  int at = 0;
  for (int frame : kShotFrames) {
    driver.runFrames(frame - at);
    at = frame;
    const std::string path = dir + "/battle-waiting-" + std::to_string(frame) + ".png";
    const int tick = view.propertyView ? view.propertyView->fadeTick : -1;
    std::printf("%s (cross-fade tick %d)%s\n", path.c_str(), tick, driver.screenshot(path) ? "" : " NOT written");
  }
}

}  // namespace

int main(int argc, char** argv) {
  using dorvane::bench::IdleFigures;
  std::string shots;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--screenshots=", 14) == 0) shots = argv[i] + 14;
  dorvane::bench::prepareIdleBench();

  dt::StartupWorld world;
  if (!world.started) return fail("the test server did not start");
  engine::FontRegistry::getInstance().setDefaultFont(dorvane::bench::idleFontPath());
  dt::resetHallState();
  dt::prepareLiveStartup(world);
  dt::resetFight();
  std::shared_ptr<dorvane::vollun> entry;
  if (!dt::enterHallAs(world, entry, "veteran01", "secret03")) return fail("the hall did not open");
  dorvane::GameConfig::getInstance().isOpenAutoFight = false;
  world.driver.runFrames(120);

  dorvane::DebugStatement::getInstance().fightStarter(1, {{"pid", 810101}, {"plevel", 1}});
  if (!world.driver.runUntil([] { return dt::shownBattle() != nullptr; }, 1200, 20)) return fail("no battle opened");
  auto view = dt::shownBattle();
  if (!world.driver.runUntil([&] { return dt::turnReady(*view); }, 900, 30)) return fail("the first turn never came");
  if (!shots.empty()) {
    screenshots(world.driver, *view, shots);
    std::fflush(nullptr);
    _exit(0);
  }
  // Past the deal's last tweens: the battle waits for the player's tap.
  world.driver.runFrames(120);

  const IdleFigures window = dorvane::bench::measureBothModes(world.driver);
  std::printf("\nbattle waiting for a tap, drawn as a window draws it into the headless target (information): "
              "%.2f %% of a core\n",
              window.share * 100);
  std::fflush(nullptr);
  _exit(0);
}
