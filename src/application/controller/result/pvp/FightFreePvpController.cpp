/*
 * Sends one duel turn with the played ids in two forms, one for the body and one for the key, then
 * hands the reply to the battle with the automatic flag false.
 */
#include "application/controller/result/pvp/FightFreePvpController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void FightFreePvpController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  // Anything but an array counts as no cards: the body then carries "[]" and the key an empty
  // text.
  const json ids = data.value("biaoshiId").is_array() ? data.value("biaoshiId") : json::array();
  // The body carries the list as JSON text, the key as the ids joined by ",".
  sendObject["biaoshiId"] = ids.dump();
  sendObject["rivalId"] = engine::asInt(data.value("rivalId"), 0);
  std::string joined;
  for (const json& id : ids) joined += (joined.empty() ? "" : ",") + engine::asString(id);
  // addKey works on sendObject, so the body is set aside while the joined form stands in. For ids
  // 3 and 7 the body keeps "[3,7]", the key is made over "3,7", and only the key is copied back.
  json keyed = sendObject;
  sendObject["biaoshiId"] = joined;
  addKey({"uId", "tId", "biaoshiId", "rivalId"});
  keyed["key"] = sendObject["key"];
  sendObject = std::move(keyed);
  endFightOnFailure(*this);
  requestFight("fightFreePvp", [data](const json& reply) { handTurn(reply, data, false); });
}

}  // namespace dorvane
