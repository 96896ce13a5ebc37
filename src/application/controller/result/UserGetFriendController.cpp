/*
 * Requests one page of friends, page 1 by default, and stores the counts in FriendProxy before the
 * rows, so both are in place when the completion runs.
 */
#include "application/controller/result/UserGetFriendController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/model/FriendProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetFriendController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["k"] = engine::asInt(data.value("page"), 1);
  addKey({"uid", "tid", "k"});

  auto complete = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [complete](const json& data) {
    // Null data leaves the previous page and counts untouched.
    if (data.is_null()) return;
    FriendProxy& proxy = FriendProxy::getInstance();
    proxy.friendNum = engine::readInt(data, "friendNum", 0);
    // In the reply "page" is the number of pages; the page asked for travels as "k".
    proxy.maxPage = engine::readInt(data, "page", 1);
    proxy.setFriendList(engine::readArray(data, "friends"));
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
