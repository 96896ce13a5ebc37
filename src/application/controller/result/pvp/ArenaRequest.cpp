#include "application/controller/result/pvp/ArenaRequest.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/model/RankPKProxy.h"

namespace dorvane::arena_request {

void putPlayer(nlohmann::json& body) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  body["uId"] = user ? user->uId : 0;
  body["tId"] = GameConfig::getInstance().tid;
}

const nlohmann::json& rankList(const nlohmann::json& reply) {
  static const nlohmann::json none;
  if (!reply.is_object()) return none;
  auto it = reply.find("rankList");
  return it != reply.end() && it->is_object() ? *it : none;
}

void signalAthletics(const char* name) { GameSignals::athleticsViewSignal.dispatch(Payload::named(name)); }

void openFight(nlohmann::json reply, bool serverResolved) {
  if (!reply.is_object()) reply = nlohmann::json::object();
  reply["type"] = 2;
  if (serverResolved) reply["isAuto"] = 1;
  RankPKProxy::applyArenaBackdrop(reply);
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", std::move(reply)));
}

void handTurn(const nlohmann::json& reply, const Payload& data, bool isAuto) {
  // The battle reads a turn's rounds from the reply under "data" (the reply's own "data" is its
  // update block, which holds none); the reply's keys stay at the top for other listeners.
  Payload turn(reply);
  turn.with("data", reply);
  GameSignals::fightPVEReportSignal.dispatch(turn);
  if (auto getFun = data.fn<void(bool)>("getFun")) getFun(isAuto);
}

void endFightOnFailure(BaseController& request) {
  request.setReplyCheck(FightProxy::hasPlayableRound);
  request.setFailFun([] { FightProxy::getInstance().turnFailed(); });
}

}  // namespace dorvane::arena_request
