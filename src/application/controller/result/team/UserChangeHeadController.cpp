/*
 * Sends the chosen icon number with the player's fields; both reply handlers are empty, so neither
 * outcome does anything more here.
 */
#include "application/controller/result/team/UserChangeHeadController.h"

#include <cstdio>

#include "engine/data/Json.h"

namespace dorvane {

void UserChangeHeadController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["icon"] = engine::readInt(data.plain(), "icon");
  addKey({"uid", "tid", "icon"});
  if (!request(kInterface, [](const json&) {}, [](const json&) {}))
    std::fprintf(stderr, "[head] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
