/*
 * Asks for the achievements with only the player's ids and mirrors the reply in AchieveProxy,
 * without signalling a view.
 */
#include "application/controller/result/signin/UserGetAchieveController.h"

#include <cstdio>

#include "application/model/AchieveProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetAchieveController::start(const Payload&) {
  beginPlayerSend();
  addKey({"uid", "tid"});
  const bool sent = request(kInterface, [](const json& reply) {
    if (reply.is_null()) return;
    auto& proxy = AchieveProxy::getInstance();
    const json* list = reply.is_object() ? engine::findKey(reply, "achievements") : nullptr;
    // A reply without an achievements array resets the stored list, so old entries do not linger;
    // only a null reply leaves it untouched.
    if (list && list->is_array()) proxy.openList = *list;
    else proxy.openList.reset();
  });
  if (!sent) std::fprintf(stderr, "[signin] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
