/*
 * Requests the carts that can be accepted and stores the answer in BiaoProxy, then signals the
 * view. The signal goes out last, so its listeners read the new values.
 */
#include "application/controller/result/express/SelectAcceptExpressListController.h"

#include "application/controller/result/express/ExpressReply.h"
#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;
using namespace express_reply;

void SelectAcceptExpressListController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("selectAcceptExpressList", [](const json& reply) {
    BiaoProxy& proxy = BiaoProxy::getInstance();
    const json& block = expressOf(reply);
    // When listOf finds no acceptList, the earlier cart types stay and the signal still goes out.
    if (const json* list = listOf(block, "acceptList")) proxy.thenDartArr = proxy.cartTypesOf(*list);
    takeCounter(block, "acceptNum", proxy.thenDartNum);
    signalAthletics("updata_thenDart_list");
  });
}

}  // namespace dorvane
