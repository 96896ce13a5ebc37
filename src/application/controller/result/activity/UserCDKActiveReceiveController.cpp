#include "application/controller/result/activity/UserCDKActiveReceiveController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserCDKActiveReceiveController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  // The code is only a body field: the server checks it.
  sendObject["code"] = engine::readString(data.plain(), "code");
  addKey({"uid", "tid", "code"});

  auto complete = data.fn<void()>("complete");
  const bool sent = request(kInterface, [complete](const json&) {
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[activity] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
