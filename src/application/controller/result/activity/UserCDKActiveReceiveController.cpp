#include "application/controller/result/activity/UserCDKActiveReceiveController.h"

#include <cstdio>

#include "engine/data/Json.h"

namespace dorvane {

void UserCDKActiveReceiveController::start(const Payload& data) {
  beginPlayerSend();
  // The code is only a body field: the server checks it.
  sendObject["code"] = engine::readString(data.plain(), "code");
  addKey({"uid", "tid", "code"});

  auto complete = data.fn<void()>("complete");
  const bool sent = request(kInterface, [complete](const json&) {
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[activity] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
