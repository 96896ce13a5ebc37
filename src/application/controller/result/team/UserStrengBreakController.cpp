/*
 * Sends the id of the card to raise and the id of the one used up, and changes no record itself.
 */
#include "application/controller/result/team/UserStrengBreakController.h"

#include <cstdio>

#include "engine/data/Json.h"

namespace dorvane {

void UserStrengBreakController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["upCardId"] = engine::readDouble(data.plain(), "upCardId");
  sendObject["upResourceId"] = engine::readDouble(data.plain(), "upResourceId");
  addKey({"uid", "tid", "upCardId", "upResourceId"});
  // returnFun is optional: it is tested before the call, and a null reply skips it too.
  auto done = [returnFun = data.fn<void()>("returnFun")](const json& reply) {
    if (!reply.is_null() && returnFun) returnFun();
  };
  if (!request(kInterface, done)) std::fprintf(stderr, "[streng] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
