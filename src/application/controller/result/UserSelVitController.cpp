#include "application/controller/result/UserSelVitController.h"

#include <cstdio>


namespace dorvane {

void UserSelVitController::start(const Payload&) {
  beginPlayerSend();
  addKey({"uid", "tid"});
  // Sent by the refresh timer, not a tap: it waits for a request in flight instead of being lost.
  setAutomatic(true);
  // Stamina, ingots and the purchase count arrive in the update block; nothing else to read.
  if (!request(kInterface, nullptr)) std::fprintf(stderr, "[vit] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
