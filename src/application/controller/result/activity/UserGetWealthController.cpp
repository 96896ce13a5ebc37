/*
 * Sends one prayer, stores the new count in OpenServiceProxy and reports the count and the silver
 * gained to the caller.
 */
#include "application/controller/result/activity/UserGetWealthController.h"

#include <cstdio>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/OpenServiceProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetWealthController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Read before the request goes out, so a record changed by the reply cannot distort the
  // difference: 1000 before and 1500 after gives 500.
  const long long silverBefore = user ? user->money2 : 0;
  beginPlayerSend();
  addKey({"uid", "tid"});

  auto returnFun = data.fn<void(int, long long)>("returnFun");
  const bool sent = request(kInterface, [returnFun, silverBefore](const json& reply) {
    if (reply.is_null()) return;
    const int current = engine::readInt(reply, "current");
    auto& open = OpenServiceProxy::getInstance();
    open.setWealthIndex(current);
    open.commitData();
    // Without money2 in the reply the earlier amount stands in, and the gain is 0.
    const long long after = engine::readInt64(engine::readObject(reply, "user"), "money2", silverBefore);
    if (returnFun) returnFun(current, after - silverBefore);
  });
  if (!sent) std::fprintf(stderr, "[activity] no path for \"%s\"\n", kInterface);
}

}  // namespace dorvane
