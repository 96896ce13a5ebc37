/*
 * Claims the fame reward given in the payload, marks it as claimed in FamouProxy and passes its
 * awards to the caller.
 */
#include "application/controller/result/pve/UserFamouController.h"

#include <cstdio>
#include <string>
#include <vector>

#include "application/model/FamouProxy.h"
#include "application/utils/TextList.h"

namespace dorvane {

void UserFamouController::start(const Payload& data) {
  const FamouObject* row = data.get<FamouObject>("famou");
  if (!row) {
    std::fprintf(stderr, "[fame] a claim without its reward row is not sent\n");
    return;
  }
  // Copied because the callback needs the row's id and award after start has returned.
  const FamouObject claimed = *row;
  const auto completeFun = data.fn<void(const std::vector<std::string>&)>("completeFun");
  beginPlayerSend();
  sendObject["pointId"] = claimed.pointId;
  sendObject["pointAwardId"] = claimed.id;
  addKey({"uid", "tid", "pointId", "pointAwardId"});
  request("getPointAward", [claimed, completeFun](const json& reply) {
    if (reply.is_null()) return;
    // Marked first, so completeFun already sees the new state. An award "a;b" reaches it as "a"
    // and "b".
    FamouProxy::getInstance().setState(claimed.id, FamouProxy::kClaimed);
    if (completeFun) completeFun(TextList::split(claimed.award, ";"));
  });
}

}  // namespace dorvane
