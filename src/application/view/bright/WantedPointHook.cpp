#include "application/view/bright/WantedPointHook.h"

#include <cstdio>

namespace dorvane {

void onWantedPointTap(int pid, int toll) {
  std::fprintf(stderr, "[bright] wanted point %d tapped (stage %d)\n", pid, toll);
}

}  // namespace dorvane
