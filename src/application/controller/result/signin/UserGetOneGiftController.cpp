/*
 * Claims a gift by id and, once a reply arrives, takes it out of GiftProxy before the caller's
 * completeFun runs.
 */
#include "application/controller/result/signin/UserGetOneGiftController.h"

#include <cstdio>

#include "application/model/GiftProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetOneGiftController::start(const Payload& data) {
  beginPlayerSend();
  const int giftId = engine::asInt(data.value("giftId"), 0);
  sendObject["giftId"] = giftId;
  addKey({"uid", "tid", "giftId"});
  auto complete = data.fn<void()>("completeFun");
  // The id is captured because the removal uses the one that was asked for, not anything in the
  // reply. The list therefore stays unchanged until the reply comes.
  const bool sent = request(kInterface, [giftId, complete](const json& reply) {
    if (reply.is_null()) return;
    GiftProxy::getInstance().deleteOneGift(giftId);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[gift] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
