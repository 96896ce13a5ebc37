/*
 * Buys raids, then copies the counters from the reply into BiaoProxy before signalling the change.
 */
#include "application/controller/result/express/AddRobNumController.h"

#include "application/controller/result/express/ExpressReply.h"
#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/model/BiaoProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;
using namespace express_reply;

void AddRobNumController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  // A caller that names no amount buys one.
  sendObject["num"] = engine::asInt(data.value("num"), 1);
  addKey({"uId", "tId", "num"});
  requestFight("addRobNum", [](const json& reply) {
    BiaoProxy& proxy = BiaoProxy::getInstance();
    const json& block = expressOf(reply);
    // With uNum 5 and no buyNum in the block, jiebiaoNum becomes 5 and jiebiaoBuyNum keeps its
    // value.
    takeCounter(block, "uNum", proxy.jiebiaoNum);
    takeCounter(block, "buyNum", proxy.jiebiaoBuyNum);
    signalAthletics("updata_jiebiao_list");
  });
}

}  // namespace dorvane
