/*
 * Sends one draw request built from a payload and passes the answer on. Start copies the goods id,
 * type and name out of the payload, fills the send object and hands the base class a reply
 * handler. That handler works later on a copy of the reply, tagged with those three values, and
 * gives it either to the caller's function or to the shop view signal.
 */
#include "application/controller/result/wealth/UserShopChouController.h"

#include <cstdio>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/ShopProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserShopChouController::start(const Payload& data) {
  const json& in = data.plain();
  const int goodId = engine::readInt(in, "goodsId");
  const int type = engine::readInt(in, "type");
  const std::string name = engine::readString(in, "name");
  beginPlayerSend();
  // The server spells the goods field "goodId" here.
  sendObject["goodId"] = goodId;
  sendObject["num"] = engine::readInt(in, "num");
  addKey({"uid", "tid", "goodId", "num"});

  // Only a function stored with exactly this signature is found; any other leaves returnFun empty,
  // and the result goes to the shop view.
  auto returnFun = data.fn<void(const json&)>("returnFun");
  // Captured by value, because the handler may run after start has returned and the payload is
  // gone.
  const bool sent = request(kInterface, [goodId, type, name, returnFun](const json& reply) {
    // A reply that is not an object ends here: no free draw is spent and neither receiver is
    // called.
    if (!reply.is_object()) return;
    json result = reply;
    result["goodId"] = goodId;
    result["type"] = type;
    result["name"] = name;
    // Counted before the result is handed on, so a receiver that reads the proxy sees the new
    // state.
    if (type != 1) ShopProxy::getInstance().addCard(goodId);
    if (returnFun) returnFun(result);
    else GameSignals::shopViewSignal.dispatch(Payload::named("shop_chou_view").with("data", result));
  });
  if (!sent) std::fprintf(stderr, "[shop] no path for \"%s\"; nothing was drawn\n", kInterface);
}

}  // namespace dorvane
