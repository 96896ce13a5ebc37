/*
 * Sends the chosen payId with the player's ids. The reply handler is empty, so the player sees a
 * message from here only when request returns false and nothing was sent.
 */
#include "application/controller/result/UserRechangePayController.h"

#include <cstdio>

#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserRechangePayController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["payId"] = engine::readInt(data.plain(), "payId");
  addKey({"uid", "tid", "payId"});
  if (!request(kInterface, [](const json&) {})) {
    std::fprintf(stderr, "[pay] no own-account payment interface in this build\n");
    StaticFunctionClass::promptMsg(kNoPaymentText);
  }
}

}  // namespace dorvane
