/*
 * Requests the player's running carts, stores them in BiaoProxy and then signals the list view.
 */
#include "application/controller/result/express/SelectExpressListController.h"

#include "application/controller/result/express/ExpressReply.h"
#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;
using namespace express_reply;

void SelectExpressListController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("selectExpressList", [](const json& reply) {
    BiaoProxy& proxy = BiaoProxy::getInstance();
    // runningCartsOf builds the whole replacement list; without a list in the reply the earlier
    // carts stay, and the view is signalled all the same.
    if (const json* list = listOf(expressOf(reply), "list")) proxy.tuobiaoArr = proxy.runningCartsOf(*list);
    signalAthletics("updata_tuobiao_list");
  });
}

}  // namespace dorvane
