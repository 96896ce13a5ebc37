/*
 * Sends the cards text as it was given and runs the caller's completeFun once a non-null reply
 * arrives.
 */
#include "application/controller/result/team/UserSellController.h"

#include <cstdio>

#include "engine/data/Json.h"

namespace dorvane {

void UserSellController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["cards"] = engine::readString(data.plain(), "cards");
  addKey({"uid", "tid", "cards"});
  // completeFun is taken out of the payload here, so the reply does not depend on data.
  auto done = [completeFun = data.fn<void()>("completeFun")](const json& reply) {
    if (!reply.is_null() && completeFun) completeFun();
  };
  if (!request(kInterface, done)) std::fprintf(stderr, "[streng] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
