/*
 * Sends the card and slot to be emptied, then uses those same two values, not the reply's content,
 * to tell the team view what to show.
 */
#include "application/controller/result/team/TeamRemoveCardController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void TeamRemoveCardController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const double userCardId = engine::readDouble(data.plain(), "userCardId");
  const int pos = engine::readInt(data.plain(), "pos");
  beginSend();
  // Without a loaded user the id goes out as 0 and the request is still made.
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["userCardId"] = userCardId;
  sendObject["pos"] = pos;
  addKey({"uId", "tId", "userCardId", "pos"});
  // Captures copies, since the reply comes after this method has returned.
  auto done = [userCardId, pos](const json& reply) {
    if (reply.is_null()) return;
    // For pos 3 and userCardId 0 the view gets index 3 and card 0.
    GameSignals::teamViewSignal.dispatch(
        Payload::named("team_list_view").with("data", {{"index", pos}, {"card", userCardId}}));
  };
  if (!request(kInterface, done)) std::fprintf(stderr, "[team] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
