#include "application/controller/result/wanted/UserGoWantedController.h"

#include <functional>

#include "application/GameConfig.h"
#include "application/controller/result/wanted/WantedRequest.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGoWantedController::start(const Payload& data) {
  auto returnFun = data.fn<void(const json&)>("returnFun");
  auto returnNoFun = data.fn<void()>("returnNoFun");
  beginPlayerSend();
  sendObject["instanceId"] = engine::asInt(data.value("instanceId"), 0);
  addKey({"uid", "tid", "instanceId"});
  request(
      "getStep",
      [returnFun, returnNoFun](const json& reply) {
        // A reply without data brings no step: the chase must not stay locked waiting for one.
        if (reply.is_null()) {
          if (returnNoFun) returnNoFun();
          return;
        }
        if (returnFun) returnFun(reply);
      },
      [returnNoFun](const json& error) {
        // The table's text or nothing; never the re-login prompt.
        if (auto row = GameConfig::getInstance().getErrorObj(wanted_request::errorId(error)))
          StaticFunctionClass::promptMsg(row->msg);
        if (returnNoFun) returnNoFun();
      });
}

}  // namespace dorvane
