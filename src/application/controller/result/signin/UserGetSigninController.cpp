/*
 * Claims one day's reward and, once a reply arrives, updates that day in SigninProxy before the
 * caller's returnFun runs.
 */
#include "application/controller/result/signin/UserGetSigninController.h"

#include <cstdio>

#include "application/model/SigninProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetSigninController::start(const Payload& data) {
  beginPlayerSend();
  const int dayNum = engine::asInt(data.value("dayNum"), 0);
  sendObject["dayNum"] = dayNum;
  addKey({"uid", "tid", "dayNum"});
  auto returnFun = data.fn<void()>("returnFun");
  const bool sent = request(kInterface, [dayNum, returnFun](const json& reply) {
    if (reply.is_null()) return;
    // The day comes from the request, as the reply's content is not read. It changes before
    // returnFun, so a caller that redraws there sees the new state.
    SigninProxy::getInstance().changeState(dayNum);
    if (returnFun) returnFun();
  });
  if (!sent) std::fprintf(stderr, "[signin] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
