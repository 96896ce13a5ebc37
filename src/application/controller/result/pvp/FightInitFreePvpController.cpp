/*
 * Asks the server to set up a duel, and on the reply records the rival in FreePKProxy before the
 * battle opens, with no automatic flag added to the data.
 */
#include "application/controller/result/pvp/FightInitFreePvpController.h"

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/FreePKProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

void FightInitFreePvpController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  sendObject["rivalId"] = engine::asInt(data.value("rivalId"), 0);
  addKey({"uId", "tId", "rivalId"});
  // Copied out as an int because the callback runs later and must not depend on sendObject.
  const int rivalId = sendObject["rivalId"];
  requestFight("initFreePvp", [rivalId](const json& reply) {
    FreePKProxy::getInstance().setCurrentRival(rivalId);
    openFight(reply, false);
  });
}

}  // namespace dorvane
