/*
 * Requests the fund state for a flag and, once a reply is there, hands control to the caller or
 * opens the fund screen.
 */
#include "application/controller/result/fund/UserFundController.h"

#include <cstdio>

#include "application/event/GameSignals.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserFundController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["flag"] = engine::readInt(data.plain(), "flag");
  addKey({"uid", "tid", "flag"});

  // The callback keeps its own copy; a caller that gives completeFun gets no scene change from
  // here.
  auto completeFun = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [completeFun](const json& reply) {
    if (reply.is_null()) return;
    if (completeFun)
      completeFun();
    else
      GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fund_view"));
  });
  if (!sent) std::fprintf(stderr, "[fund] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
