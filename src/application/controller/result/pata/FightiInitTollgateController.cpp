#include "application/controller/result/pata/FightiInitTollgateController.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/TollgateProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void FightiInitTollgateController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
  sendObject["level"] = engine::asInt(data.value("level"), 0);
  addKey({"uId", "tId", "level"});
  requestFight("initTollgate", [](const json& whole) {
    if (whole.is_null()) return;
    json reply = whole.is_object() ? whole : json::object();
    reply["type"] = 1;
    // The first round's e9 names the stage whose day and night backdrops the fight takes; without
    // it, or for a stage the tables lack, the server's backdrop stays.
    auto it = reply.find("round");
    if (it != reply.end() && it->is_array() && !it->empty() && (*it)[0].is_object()) {
      json& first = (*it)[0];
      const int stageId = engine::asInt(first.contains("e9") ? first["e9"] : json(), 0);
      if (stageId != 0)
        if (auto stage = TollgateProxy::getInstance().geTtollgateItem(stageId)) first["b4"] = stage->backdrop();
    }
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", std::move(reply)));
  });
}

}  // namespace dorvane
