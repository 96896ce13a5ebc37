#include "application/controller/result/pve/UserFamouController.h"

#include <cstdio>
#include <string>
#include <vector>

#include "application/model/FamouProxy.h"

namespace dorvane {

namespace {

std::vector<std::string> splitAward(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t at = text.find(';', start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

}  // namespace

void UserFamouController::start(const Payload& data) {
  const FamouObject* row = data.get<FamouObject>("famou");
  if (!row) {
    std::fprintf(stderr, "[fame] a claim without its reward row is not sent\n");
    return;
  }
  const FamouObject claimed = *row;
  const auto completeFun = data.fn<void(const std::vector<std::string>&)>("completeFun");
  beginPlayerSend();
  sendObject["pointId"] = claimed.pointId;
  sendObject["pointAwardId"] = claimed.id;
  addKey({"uid", "tid", "pointId", "pointAwardId"});
  request("getPointAward", [claimed, completeFun](const json& reply) {
    if (reply.is_null()) return;
    FamouProxy::getInstance().setState(claimed.id, FamouProxy::kClaimed);
    if (completeFun) completeFun(splitAward(claimed.award));
  });
}

}  // namespace dorvane
