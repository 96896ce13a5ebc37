/*
 * Sends the answer to a friend application and removes the application locally on a reply with
 * data. The flag matters to the server alone: accepting and refusing take the same path here.
 */
#include "application/controller/result/UserAddOrDeleteFriendController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/model/FriendProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserAddOrDeleteFriendController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["friendUid"] = engine::asInt(data.value("uid"), 0);
  sendObject["flag"] = engine::asInt(data.value("flag"), 0);
  addKey({"uid", "tid", "friendUid", "flag"});

  auto complete = data.fn<void()>("completeFun");
  const int id = sendObject["friendUid"].get<int>();
  const bool sent = request(kInterface, [complete, id](const json& data) {
    // Without data the application stays listed and the completion does not run.
    if (data.is_null()) return;
    FriendProxy::getInstance().deleteFriend(id);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
