#pragma once
// What the benches of an idle scene share: frames run on the fixed clock as a window draws them
// (or whole), timed as the main thread's CPU over the 20 s those frames last in a window, and the
// picture drawn in part compared with the same frame drawn whole.

#include <string>

#include "engine/runtime/AppOptions.h"
#include "engine/testing/TestDriver.h"

namespace dorvane::bench {

// 20 s of a window at 60 frames a second.
constexpr int kIdleFrames = 1200;

struct IdleFigures {
  double share = 0, framesPerSecond = 0, pixelsPerSecond = 0;
};

// Quiet, headless, the built application directory: what every idle bench starts with.
void prepareIdleBench();
// The font texts are drawn with: the application directory's, else the system's.
std::string idleFontPath();
// kIdleFrames frames drawn with the raster mode, after two to settle it.
IdleFigures measureIdle(engine::TestDriver& driver, engine::AppOptions::Raster raster);
// The picture a window-mode run leaves on the target against the same frame drawn whole: the
// pixels that differ, or -1 when a picture could not be taken. Leaves the driver drawing pictures
// when they are taken.
long pixelsDrawnInPartDiffering(engine::TestDriver& driver);
// Both modes one after the other, each printed as a row, and the picture drawn in part compared
// in between: the window mode's figures.
IdleFigures measureBothModes(engine::TestDriver& driver);

}  // namespace dorvane::bench
