/*
 * Searches players by name and puts the rows found into FriendProxy as the new candidates, then
 * runs the completion.
 */
#include "application/controller/result/UserGetAddFriendListController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/model/FriendProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetAddFriendListController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["name"] = engine::asString(data.value("name"));
  addKey({"uid", "tid", "name"});

  auto complete = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [complete](const json& data) {
    const json* rows = engine::findKey(data, "friends");
    // A reply without a "friends" array keeps the previous candidates and skips the completion.
    if (!rows || !rows->is_array()) return;
    // An empty array does not stop here: the prompt appears, the old candidates are replaced by
    // none, and the completion still runs.
    if (rows->empty()) StaticFunctionClass::promptMsg(kNoPlayerText);
    FriendProxy::getInstance().setAddFriendList(*rows);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
