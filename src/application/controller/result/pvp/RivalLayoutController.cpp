/*
 * Fills the rival's name and level in RankPKProxy from the caller's data, then asks the server for
 * the line-up, which the reply adds before the popup is opened.
 */
#include "application/controller/result/pvp/RivalLayoutController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/event/GameSignals.h"
#include "application/model/RankPKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void RivalLayoutController::start(const Payload& data) {
  // Replaced before anything is sent, so the popup never names the previous rival.
  auto rival = std::make_shared<UserObject>();
  // A missing name leaves the new object's default in place.
  if (const json& name = data.value("uName"); !name.is_null()) rival->uName = engine::asString(name);
  rival->setLevel(engine::asInt(data.value("level"), 0));
  // A new object is stored instead of changing the old one, so nothing of the previous rival
  // carries over.
  RankPKProxy::getInstance().rivalUserInfo = rival;

  beginSend();
  putPlayer(sendObject);
  sendObject["rivalId"] = engine::asInt(data.value("rivalId"), 0);
  addKey({"uId", "tId", "rivalId"});
  requestFight("rivalLayout", [](const json& reply) {
    // Must come before the dispatch, so that a popup reading the proxy as it opens finds this
    // rival's line-up.
    RankPKProxy::getInstance().rebuildRivalLayout(reply);
    GameSignals::popupViewSignal.dispatch(Payload::named("popup_rival_team_view"));
  });
}

}  // namespace dorvane
