#include "application/controller/result/UserBuyVitController.h"

#include <cstdio>


namespace dorvane {

void UserBuyVitController::start(const Payload&) {
  beginPlayerSend();
  addKey({"uid", "tid"});

  // Stamina, ingots and the purchase count arrive in the update block; nothing else to read.
  if (!request(kInterface, nullptr)) std::fprintf(stderr, "[vit] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
