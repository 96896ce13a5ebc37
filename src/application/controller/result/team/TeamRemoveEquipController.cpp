/*
 * Sends the piece and its place in the line-up, then points the team view at that same place once
 * a reply arrives. The new placement itself is not read here.
 */
#include "application/controller/result/team/TeamRemoveEquipController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void TeamRemoveEquipController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // All three values are read up front because they serve twice, in the request and in the
  // callback that runs later.
  const double userCardId = engine::readDouble(data.plain(), "userCardId");
  const int line = engine::readInt(data.plain(), "layout_line");
  const int place = engine::readInt(data.plain(), "layout_pos");
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["userCardId"] = userCardId;
  sendObject["layout_line"] = line;
  sendObject["layout_pos"] = place;
  addKey({"uId", "tId", "userCardId", "layout_line", "layout_pos"});
  auto done = [userCardId, line, place](const json& reply) {
    if (reply.is_null()) return;
    GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view")
                                             .with("data", {{"equip", userCardId}, {"place", place}, {"index", line}}));
  };
  if (!request(kInterface, done)) std::fprintf(stderr, "[team] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
