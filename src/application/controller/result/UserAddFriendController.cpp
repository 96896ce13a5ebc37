/*
 * Sends a friend application and tidies up when the answer arrives. The candidate is removed from
 * FriendProxy before the completion runs, so a completion that redraws the list finds it already
 * shortened; the prompt comes last.
 */
#include "application/controller/result/UserAddFriendController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/model/FriendProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserAddFriendController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["friendUid"] = engine::asInt(data.value("uid"), 0);
  addKey({"uid", "tid", "friendUid"});

  auto complete = data.fn<void()>("completeFun");
  // Read back from sendObject so that the id removed locally is the one that was sent.
  const int id = sendObject["friendUid"].get<int>();
  const bool sent = request(kInterface, [complete, id](const json&) {
    FriendProxy::getInstance().deleteAddFriend(id);
    if (complete) complete();
    StaticFunctionClass::promptMsg(kSentText);
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
