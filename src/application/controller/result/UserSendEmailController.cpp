/*
 * Sends the player's subject and message, and goes back to the mail list on a success.
 */
#include "application/controller/result/UserSendEmailController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/EmailProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserSendEmailController::start(const Payload& data) {
  beginPlayerSend();
  // Both texts are set even when the caller left one out, so each key named in addKey has its
  // field.
  sendObject["subject"] = engine::asString(data.value("subject"));
  sendObject["message"] = engine::asString(data.value("message"));
  addKey({"uid", "tid", "subject", "message"});

  const bool sent = request(kInterface, [](const json& data) {
    // Null is the good case here.
    if (!data.is_null()) return;
    GameSignals::emailViewSignal.dispatch(Payload::named("mail_scenes_view"));
  });
  if (!sent) std::fprintf(stderr, "[mail] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
