/*
 * Asks the server to equip one line, then dispatches team_list_view with that line as its index.
 * The line is the one value kept for the reply, and it travels inside the callback, so the class
 * needs no member.
 */
#include "application/controller/result/team/YiJianTeamUpdateEquipController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void YiJianTeamUpdateEquipController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const int line = engine::readInt(data.plain(), "layout_line");
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["layout_line"] = line;
  addKey({"uId", "tId", "layout_line"});
  // line is captured by value, since start may have returned before the reply comes.
  auto done = [line](const json& reply) {
    if (reply.is_null()) return;
    GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view").with("data", {{"index", line}}));
  };
  if (!request(kInterface, done)) std::fprintf(stderr, "[team] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
