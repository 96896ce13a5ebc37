#include "application/controller/result/UserGivePowerrController.h"

#include <cstdio>
#include <memory>
#include <string>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FriendProxy.h"
#include "application/vo/object/AwardObject.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGivePowerrController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  sendObject["friendUid"] = engine::asInt(data.value("uid"), 0);
  sendObject["name"] = engine::asString(data.value("name"));
  addKey({"uid", "tid", "friendUid"});

  auto complete = data.fn<void()>("completeFun");
  const std::string name = sendObject["name"].get<std::string>();
  const bool sent = request(kInterface, [complete, name](const json&) {
    auto award = std::make_shared<AwardObject>();
    award->type = 3;
    award->msg = std::string("你赠送了《") + name + "》\n一点体力";
    GameSignals::AwardSignal.dispatch(award);
    if (complete) complete();
  });
  if (!sent) std::fprintf(stderr, "[friend] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
