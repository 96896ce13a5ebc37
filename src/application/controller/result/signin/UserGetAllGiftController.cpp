#include "application/controller/result/signin/UserGetAllGiftController.h"

#include <cstdio>

#include "application/controller/ErrorController.h"
#include "application/model/GiftProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetAllGiftController::start(const Payload& data) {
  beginPlayerSend();
  addKey({"uid", "tid"});
  auto complete = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [complete](const json& reply) {
    if (reply.is_null()) return;
    // A reply without the ids keeps the box as it was: nothing says which gifts went.
    if (const json* gifts = reply.is_object() ? engine::findKey(reply, "gifts") : nullptr; gifts && gifts->is_array())
      GiftProxy::getInstance().deleteGift(*gifts);
    // A part of the claim that failed; 0 shows nothing.
    if (const json* result = reply.is_object() ? engine::findKey(reply, "result") : nullptr)
      ErrorController::show(engine::asInt(*result, 0));
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[gift] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
