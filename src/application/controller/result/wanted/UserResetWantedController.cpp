/*
 * Asks for a reset of one instance and hands the caller the record that WantedProxy gives for the
 * reply's wanted object.
 */
#include "application/controller/result/wanted/UserResetWantedController.h"

#include <functional>

#include "application/model/WantedProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserResetWantedController::start(const Payload& data) {
  auto returnFun = data.fn<void(WantedPtr)>("returnFun");
  beginPlayerSend();
  sendObject["instanceId"] = engine::asInt(data.value("instanceId"), 0);
  addKey({"uid", "tid", "instanceId"});
  request("resetInstance", [returnFun](const json& reply) {
    // Without a returnFun the reply is dropped and recordOf is not called.
    if (reply.is_null() || !returnFun) return;
    returnFun(WantedProxy::getInstance().recordOf(engine::readObject(reply, "wanted")));
  });
}

}  // namespace dorvane
