/*
 * Asks the server to put one piece of equipment on a place of a line, then clears the place of the
 * piece worn there before and has the line-up view shown again. start keeps the ids, the place and
 * the former piece in members, because onWorn needs them when the reply comes.
 */
#include "application/controller/result/team/TeamUpdateEquipController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void TeamUpdateEquipController::start(const Payload& data) {
  CDataModel& model = AppModelList::getInstance().cdataModel();
  userCardId_ = engine::readDouble(data.plain(), "userCardId");
  line_ = engine::readInt(data.plain(), "layout_line");
  place_ = engine::readInt(data.plain(), "layout_pos");
  // Must be read before the request: once the reply is in, the place may already hold the new
  // piece.
  before_ = model.getTeamPosEquip(line_, place_);

  beginSend();
  sendObject["uId"] = model.userObject ? model.userObject->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["userCardId"] = userCardId_;
  sendObject["layout_line"] = line_;
  sendObject["layout_pos"] = place_;
  addKey({"uId", "tId", "userCardId", "layout_line", "layout_pos"});
  // The reply callback holds this shared pointer, so the members stay alive for onWorn.
  auto self = std::static_pointer_cast<TeamUpdateEquipController>(shared_from_this());
  if (!request(kInterface, [self](const json& reply) { self->onWorn(reply); }))
    std::fprintf(stderr, "[team] no path for \"%s\"; nothing was sent\n", kInterface);
}

void TeamUpdateEquipController::onWorn(const json& reply) {
  if (reply.is_null()) return;
  // The old piece comes off that place, unless the update block put it somewhere else.
  if (before_ && before_->id != userCardId_ && before_->layout_line == line_ && before_->layout_pos == place_)
    before_->layout_line = before_->layout_pos = 0;
  GameSignals::teamViewSignal.dispatch(Payload::named("team_list_view")
                                           .with("data", {{"index", line_}, {"place", place_}, {"equip", userCardId_}}));
}

}  // namespace dorvane
