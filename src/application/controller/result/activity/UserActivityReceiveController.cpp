/*
 * Claims an activity reward by sending its id and number, then tells the caller once data has come
 * back.
 */
#include "application/controller/result/activity/UserActivityReceiveController.h"

#include <cstdio>

#include "engine/data/Json.h"

namespace dorvane {

void UserActivityReceiveController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["activeId"] = engine::readInt(data.plain(), "activeId");
  sendObject["num"] = engine::readInt(data.plain(), "num");
  addKey({"uid", "tid", "activeId", "num"});

  // The handler keeps its own copy, so it does not need the caller's payload when the reply
  // arrives.
  auto complete = data.fn<void()>("complete");
  const bool sent = request(kInterface, [complete](const json& reply) {
    if (reply.is_null()) return;
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[activity] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
