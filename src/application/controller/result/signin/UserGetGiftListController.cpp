#include "application/controller/result/signin/UserGetGiftListController.h"

#include <cstdio>

#include "application/event/GameSignals.h"
#include "application/model/GiftProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetGiftListController::start(const Payload&) {
  beginPlayerSend();
  addKey({"uid", "tid"});
  const bool sent = request(kInterface, [](const json& reply) {
    if (reply.is_null()) return;
    if (const json* gifts = reply.is_object() ? engine::findKey(reply, "gifts") : nullptr)
      GiftProxy::getInstance().setgiftList(*gifts);
    // Opened also on an empty or missing list: the box shows what the proxy holds.
    GameSignals::popupViewSignal.dispatch(Payload::named("popup_gift_view"));
  });
  if (!sent) std::fprintf(stderr, "[gift] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
