#include "application/controller/result/team/UserSellController.h"

#include <cstdio>

#include "application/GameConfig.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserSellController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  sendObject["cards"] = engine::readString(data.plain(), "cards");
  addKey({"uid", "tid", "cards"});
  auto done = [completeFun = data.fn<void()>("completeFun")](const json& reply) {
    if (!reply.is_null() && completeFun) completeFun();
  };
  if (!request(kInterface, done)) std::fprintf(stderr, "[streng] no path for \"%s\"; nothing was sent\n", kInterface);
}

}  // namespace dorvane
