/*
 * Sends the uid of the friend to delete and refreshes the screen on the reply. The friend leaves
 * FriendProxy before friend_list_view is dispatched; in the other order the screen could be built
 * with the deleted friend still listed.
 */
#include "application/controller/result/UserDeleteFriendController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/FriendProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserDeleteFriendController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["friendUid"] = engine::asInt(data.value("uid"), 0);
  addKey({"uid", "tid", "friendUid"});

  auto complete = data.fn<void()>("completeFun");
  // Captured by value, so the handler does not depend on sendObject later.
  const int id = sendObject["friendUid"].get<int>();
  const bool sent = request(kInterface, [complete, id](const json&) {
    FriendProxy::getInstance().deleteOneFriend(id);
    GameSignals::friendViewSignal.dispatch(Payload::named("friend_list_view"));
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
