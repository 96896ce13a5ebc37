/*
 * Writes a trace line at init and drops the ready callback uncalled.
 */
#include "application/platform/nine/Sdk91Pay.h"

#include <cstdio>

namespace dorvane {

void Sdk91Pay::doSdkInit(std::function<void()>) { std::fprintf(stderr, "[91] initSDK\n"); }

}  // namespace dorvane
