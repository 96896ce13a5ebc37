#include "application/controller/result/FightTurnController.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

void FightTurnController::playTurn(const Payload& data, const std::string& interfaceName, int fightType) {
  beginTurnSend();
  const json ids = data.value("biaoshiId").is_array() ? data.value("biaoshiId") : json::array();
  std::string joined;
  for (const json& id : ids) joined += (joined.empty() ? "" : ",") + engine::asString(id);
  // The key signs the ids joined by ","; the body carries the list as JSON text.
  sendObject["biaoshiId"] = joined;
  sendObject["monsterId"] = engine::asInt(data.value("monsterId"), 0);
  addKey({"uId", "tId", "biaoshiId", "monsterId"});
  sendObject["biaoshiId"] = ids.dump();
  requestTurn(data, interfaceName, fightType, Play::ByHand);
}

void FightTurnController::endTurn(const Payload& data, const std::string& interfaceName, int fightType, Play play) {
  beginTurnSend();
  addKey({"uId", "tId"});
  requestTurn(data, interfaceName, fightType, play);
}

void FightTurnController::beginTurnSend() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uId"] = user ? user->uId : 0;
  sendObject["tId"] = GameConfig::getInstance().tid;
}

void FightTurnController::requestTurn(const Payload& data, const std::string& interfaceName, int fightType,
                                      Play play) {
  setReplyCheck(FightProxy::hasPlayableRound);
  setFailFun([] { FightProxy::getInstance().turnFailed(); });
  // Only the turn's callback is kept for the reply, not the whole payload.
  requestFight(interfaceName, [getFun = data.fn<void(bool)>("getFun"), fightType, play](const json& whole) {
    json reply = whole;
    reply["type"] = fightType;
    // The battle appends the rounds first; only then does the turn go on.
    GameSignals::fightPVEReportSignal.dispatch(Payload().with("data", std::move(reply)));
    if (getFun) getFun(play == Play::Automatic);
  });
}

}  // namespace dorvane
