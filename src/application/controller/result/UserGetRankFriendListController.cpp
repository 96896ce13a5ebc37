/*
 * Fetches suggested players, sorts them and stores them through setAddFriendList, the same list a
 * search by name fills, so each result replaces the other.
 */
#include "application/controller/result/UserGetRankFriendListController.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "application/model/FriendProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetRankFriendListController::start(const Payload& data) {
  beginPlayerSend();

  addKey({"uid", "tid"});

  auto complete = data.fn<void()>("completeFun");
  const bool sent = request(kInterface, [complete](const json& data) {
    const json* rows = engine::findKey(data, "friends");
    if (!rows || !rows->is_array()) return;
    json sorted = *rows;
    // A missing loginTime counts as 0 and sinks to the end: 30, none, 50 becomes 50, 30, none.
    // Equal times keep the server's order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const json& a, const json& b) {
      return engine::readDouble(a, "loginTime", 0) > engine::readDouble(b, "loginTime", 0);
    });
    FriendProxy::getInstance().setAddFriendList(sorted);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
