/*
 * Sends the claim for one fund row and reports back through returnFun.
 */
#include "application/controller/result/fund/UserGetFundController.h"

#include <cstdio>

#include "engine/data/Json.h"

namespace dorvane {

void UserGetFundController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["type"] = engine::readInt(data.plain(), "type");
  addKey({"uid", "tid", "type"});

  auto returnFun = data.fn<void()>("returnFun");
  const bool sent = request(kInterface, [returnFun](const json& reply) {
    // A null reply ends here without returnFun, so the caller's follow-up runs for an actual reply
    // only.
    if (reply.is_null()) return;
    if (returnFun) returnFun();
  });
  if (!sent) std::fprintf(stderr, "[fund] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
