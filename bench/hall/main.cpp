// bench_hall: veteran01 logs in against the local test server in-process and the main hall stays
// idle, its badges pulsing. Each mode runs 1,200 frames (20 s of a window at 60 frames a second)
// on the fixed clock and reports the main thread's CPU over those 20 s as a share of one core,
// with the frames drawn and the stage pixels drawn and presented per second:
//   window  every frame drawn as a window draws it, into the headless target: a frame like the
//           last is not drawn, one that differs is drawn and presented only where it differs
//   whole   every frame drawn and presented whole (how a window drew before)
// Then the picture the window mode leaves is compared with the hall drawn whole.

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "application/event/GameSignals.h"
#include "bench/hall/IdleWindow.h"
#include "engine/display/FontRegistry.h"
#include "tests/client/support/LiveClientSupport.h"

int main() {
  using dorvane::bench::IdleFigures;
  dorvane::bench::prepareIdleBench();

  dorvane::testing::StartupWorld world;
  if (!world.started) {
    std::printf("bench_hall: the test server did not start\n");
    return 1;
  }
  engine::FontRegistry::getInstance().setDefaultFont(dorvane::bench::idleFontPath());
  dorvane::testing::prepareLiveStartup(world);
  std::shared_ptr<dorvane::vollun> entry;
  if (!dorvane::testing::enterHallAs(world, entry, "veteran01", "secret03")) {
    std::printf("bench_hall: the hall did not open\n");
    return 1;
  }
  // Past the hall's opening: its replies in, its cover down.
  world.driver.runFrames(300);

  const IdleFigures window = dorvane::bench::measureBothModes(world.driver);
  std::printf("\ntarget: hall idle in a window, software renderer <= 5 %% of a core: %.2f %%, %s\n",
              window.share * 100, window.share <= 0.05 ? "met" : "NOT met");
  std::fflush(nullptr);
  _exit(0);
}
