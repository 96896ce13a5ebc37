/*
 * Requests the claim states of a map's fame rewards, stores them in FamouProxy and opens the
 * popup.
 */
#include "application/controller/result/pve/UserGetFamouController.h"

#include "application/event/GameSignals.h"
#include "application/model/BrightProxy.h"
#include "application/model/FamouProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void UserGetFamouController::start(const Payload& data) {
  beginPlayerSend();
  sendObject["pointId"] = engine::asInt(data.value("pointId"), 0);
  addKey({"uid", "tid", "pointId"});
  // The earned fame stays here for the popup; it is not sent.
  const int famou = engine::asInt(data.value("famou"), 0);
  request("showPointAward", [famou](const json& reply) {
    // A reply that is no object, null included, or lacks pointAward opens no popup.
    const json* states = reply.is_object() ? engine::findKey(reply, "pointAward") : nullptr;
    if (!states) return;
    // Stored before the dispatch, so the popup finds the new states. Without a first map it gets
    // mapId 0.
    FamouProxy::getInstance().setfamouDic(*states);
    const BrightPtr map = BrightProxy::getInstance().getFirstMap();
    GameSignals::brightViewSignal.dispatch(
        Payload::named("bright_famou_scenes_view").with("mapId", map ? map->mapId : 0).with("famou", famou));
  });
}

}  // namespace dorvane
