#include "application/controller/result/team/UserChangeHeadController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserChangeHeadController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  sendObject["icon"] = engine::readInt(data.plain(), "icon");
  addKey({"uid", "tid", "icon"});
  if (!request(kInterface, [](const json&) {}, [](const json&) {}))
    std::fprintf(stderr, "[head] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
