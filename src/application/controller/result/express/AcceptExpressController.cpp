/*
 * Asks the server to accept a cart type, then copies the accepted list and count from the reply
 * into BiaoProxy.
 */
#include "application/controller/result/express/AcceptExpressController.h"

#include "application/controller/result/express/ExpressReply.h"
#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;
using namespace express_reply;

void AcceptExpressController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  sendObject["expressTId"] = engine::asInt(data.value("expressTId"), 0);
  addKey({"uId", "tId", "expressTId"});
  requestFight("acceptExpress", [](const json& reply) {
    BiaoProxy& proxy = BiaoProxy::getInstance();
    const json& block = expressOf(reply);
    // A missing or null list leaves the stored one alone.
    if (const json* list = listOf(block, "acceptList")) proxy.thenDartArr = proxy.cartTypesOf(*list);
    takeCounter(block, "acceptNum", proxy.thenDartNum);
    // Comes last so that listeners read the updated proxy, and goes out even when nothing in it
    // changed.
    signalAthletics("updata_thenDart_list");
  });
}

}  // namespace dorvane
