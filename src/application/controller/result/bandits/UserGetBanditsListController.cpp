/*
 * Fetches the bandit list into BanditsProxy, then passes the cool-down on to the caller or to the
 * list screen.
 */
#include "application/controller/result/bandits/UserGetBanditsListController.h"

#include <functional>

#include "application/event/GameSignals.h"
#include "application/model/BanditsProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetBanditsListController::start(const Payload& data) {
  auto completeFun = data.fn<void(int)>("completeFun");
  auto returnFun = data.fn<void()>("returnFun");
  beginPlayerSend();
  addKey({"uid", "tid"});
  request("getBandit", [completeFun, returnFun](const json& reply) {
    if (reply.is_null()) return;
    // Stored before the completion or the screen runs, so both find the new list.
    BanditsProxy::getInstance().setBanditsArr(engine::readArray(reply, "bandits"));
    const int fightCD = engine::readInt(reply, "fightCD", 0);
    // A caller with a completion stays where it is: no screen opens and returnFun goes unused.
    if (completeFun) {
      completeFun(fightCD);
      return;
    }
    Payload list = Payload::named("bandits_list_view").with("time", fightCD);
    if (returnFun) list.withAny("returnFun", returnFun);
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bandits_view").withAny("data", std::move(list)));
  });
}

}  // namespace dorvane
