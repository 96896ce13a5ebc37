#include "application/controller/result/bandits/UserBuyCDController.h"

#include <functional>

#include "application/controller/result/wanted/WantedRequest.h"

namespace dorvane {

void UserBuyCDController::start(const Payload& data) {
  auto completeFun = data.fn<void(int)>("completeFun");
  beginSend();
  wanted_request::putPlayer(sendObject);
  addKey({"uid", "tid"});
  request("buyCD", [completeFun](const json& reply) {
    // Bought off: no cool-down, whatever the reply says.
    if (!reply.is_null() && completeFun) completeFun(0);
  });
}

}  // namespace dorvane
