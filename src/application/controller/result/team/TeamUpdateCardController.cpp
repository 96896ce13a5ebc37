/*
 * Puts a card into a line-up slot. The card that held the slot is remembered before the send,
 * because teamList is already rebuilt when the reply is handled; onPlaced then settles that card's
 * index and signals the team view.
 */
#include "application/controller/result/team/TeamUpdateCardController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void TeamUpdateCardController::start(const Payload& data) {
  CDataModel& model = AppModelList::getInstance().cdataModel();
  userCardId_ = engine::readDouble(data.plain(), "userCardId");
  pos_ = engine::readInt(data.plain(), "pos");
  // An empty slot has no entry in teamList, so there is no card to remember from it.
  if (auto it = model.teamList.find(pos_); it != model.teamList.end()) before_ = it->second;

  beginSend();
  sendObject["uId"] = model.userObject ? model.userObject->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["userCardId"] = userCardId_;
  sendObject["pos"] = pos_;
  addKey({"uId", "tId", "userCardId", "pos"});
  // Holds the controller until the reply, as onPlaced needs its fields. The controller must be
  // owned by a shared_ptr, or shared_from_this throws.
  auto self = std::static_pointer_cast<TeamUpdateCardController>(shared_from_this());
  if (!request(kInterface, [self](const json& reply) { self->onPlaced(reply); }))
    std::fprintf(stderr, "[team] no path for \"%s\"; nothing was sent\n", kInterface);
}

void TeamUpdateCardController::onPlaced(const json& reply) {
  if (reply.is_null()) return;
  CDataModel& model = AppModelList::getInstance().cdataModel();
  // The update block has rebuilt the line-up; the old card leaves it unless that block put it
  // back somewhere (a server that moved it instead of dropping it).
  if (before_ && before_->id != userCardId_) {
    // Compares the card objects themselves, over every slot. If card 5 gave way to card 8 and is
    // in no slot now, its teamIndex becomes 0; if it turns up in another slot, the index is left
    // alone.
    bool stillIn = false;
    for (const auto& [slot, card] : model.teamList) stillIn = stillIn || card == before_;
    if (!stillIn) before_->teamIndex = 0;
  }
  GameSignals::teamViewSignal.dispatch(
      Payload::named("team_list_view").with("data", {{"index", pos_}, {"card", userCardId_}}));
}

}  // namespace dorvane
