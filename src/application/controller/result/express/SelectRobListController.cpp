/*
 * Requests the carts that can be raided and fills BiaoProxy with them and with two counters before
 * signalling the view.
 */
#include "application/controller/result/express/SelectRobListController.h"

#include "application/controller/result/express/ExpressReply.h"
#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;
using namespace express_reply;

void SelectRobListController::start(const Payload&) {
  beginSend();
  putPlayer(sendObject);
  addKey({"uId", "tId"});
  requestFight("selectRobList", [](const json& reply) {
    BiaoProxy& proxy = BiaoProxy::getInstance();
    const json& block = expressOf(reply);
    // List and counters are taken separately from the same block, so a missing list keeps the old
    // carts without holding back the counters.
    if (const json* list = listOf(block, "list")) proxy.jiebiaoArr = proxy.runningCartsOf(*list);
    takeCounter(block, "uNum", proxy.jiebiaoNum);
    takeCounter(block, "buyNum", proxy.jiebiaoBuyNum);
    signalAthletics("updata_jiebiao_list");
  });
}

}  // namespace dorvane
