/*
 * Requests the start of a story fight, adds the play type and the stage's backdrop to the reply,
 * and opens the fight scene with it.
 */
#include "application/controller/result/pve/FightInitPVEController.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/TollgateProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void FightInitPVEController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["pointId"] = engine::asInt(data.value("pid"), 0);
  sendObject["pointType"] = engine::asInt(data.value("plevel"), 0);
  addKey({"uId", "tId", "pointId", "pointType"});
  // Read back from the request, so the stage looked up later is the one the server was asked for.
  const int pointId = sendObject["pointId"];
  requestFight("initPve", [pointId](const json& whole) {
    json reply = whole.is_object() ? whole : json::object();
    reply["type"] = 1;
    // The stage's day and night backdrops; an unknown stage or a reply without rounds keeps none.
    if (auto stage = TollgateProxy::getInstance().geTtollgateItem(pointId)) {
      // The tests run left to right: round must be known as a non-empty array before its element 0
      // is touched. Only that first round gets the backdrop.
      auto it = reply.find("round");
      if (it != reply.end() && it->is_array() && !it->empty() && (*it)[0].is_object())
        (*it)[0]["b4"] = stage->backdrop();
    }
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", std::move(reply)));
  });
}

}  // namespace dorvane
