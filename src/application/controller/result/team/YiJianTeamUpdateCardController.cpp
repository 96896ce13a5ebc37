/*
 * Sends just uId and tId, and on a non-null reply dispatches team_list_view without data, so the
 * signal names no slot.
 */
#include "application/controller/result/team/YiJianTeamUpdateCardController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"

namespace dorvane {

void YiJianTeamUpdateCardController::start(const Payload&) {
  // userObject may be null, and uId then goes out as 0.
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  addKey({"uId", "tId"});
  auto done = [](const json& reply) {
    // A null reply leaves the screen as it is.
    if (reply.is_null()) return;
    GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view"));
  };
  if (!request(kInterface, done)) std::fprintf(stderr, "[team] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
