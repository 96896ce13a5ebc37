#include "application/controller/result/bandits/UserBuyCDController.h"

#include <functional>


namespace dorvane {

void UserBuyCDController::start(const Payload& data) {
  auto completeFun = data.fn<void(int)>("completeFun");
  beginPlayerSend();
  addKey({"uid", "tid"});
  request("buyCD", [completeFun](const json& reply) {
    // Bought off: no cool-down, whatever the reply says.
    if (!reply.is_null() && completeFun) completeFun(0);
  });
}

}  // namespace dorvane
