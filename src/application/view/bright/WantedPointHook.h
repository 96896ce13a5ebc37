#pragma once
// What a tap on a wanted-monster point of the story map does.

namespace dorvane {

// `pid` is the point's id, `toll` the stage id the map remembers as the current one.
void onWantedPointTap(int pid, int toll);

}  // namespace dorvane
