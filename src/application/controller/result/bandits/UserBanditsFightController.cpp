#include "application/controller/result/bandits/UserBanditsFightController.h"

#include <functional>

#include "application/controller/ErrorController.h"
#include "application/controller/result/wanted/WantedRequest.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/AwardProxy.h"
#include "application/model/BanditsProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/UserUpgradeProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

using json = nlohmann::json;

bool presentNonZero(const json& reply, const char* key) {
  return reply.contains(key) && engine::asDouble(reply[key], 0) != 0;
}

// The fight's outcome goes into the record before the battle plays.
void takeOutcome(json& bandit, const json& reply) {
  bandit["currHp"] = reply.value("currHp", json(0));
  bandit["leftTime"] = reply.value("leftTime", json(0));
  if (engine::readDouble(bandit, "currHp", 0) <= 0) bandit["state"] = 1;
  if (presentNonZero(reply, "exp") && presentNonZero(reply, "money")) {
    const auto& user = AppModelList::getInstance().cdataModel().userObject;
    if (user) bandit["killer"] = user->uName;
  }
}

void showInDataError(int eid) {
  if (eid > 0) ErrorController::show(eid);
}

void endBanditFight(const Payload& screen, const BanditsProxy::BanditPtr& bandit, int type, const json& reply) {
  GameSignals::fightBanditsSignal.removeAll();
  auto returnFun = screen.fn<void()>("returnFun");
  const int time = engine::asInt(screen.value("time"), 0);
  Payload view = Payload::named(type == 1 ? "bandits_list_view" : "random_bandits_view").with("time", time);
  if (returnFun) view.withAny("returnFun", returnFun);
  if (type != 1 && bandit) {
    *bandit = BanditsProxy::getInstance().getMonster(*bandit);
    view.withAny("bandit", bandit);
  }
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bandits_view").withAny("data", std::move(view)));

  // The reply's own error id is shown once the player is back, whether or not awards or a level-up
  // come first. A pending level-up shows only as the end of the awards: a reply without cards (a
  // flee, a failed start) leaves it for later.
  const int eid = engine::readInt(reply, "result", 0);
  auto afterAwards = [eid] {
    auto& upgrade = UserUpgradeProxy::getInstance();
    if (upgrade.isHadUserUpgrade && !upgrade.isUserUpgradeRun && upgrade.upgradeLevel > 0)
      upgrade.showUserUpgradeFun([eid] { showInDataError(eid); });
    else
      showInDataError(eid);
  };
  if (reply.contains("cards"))
    AwardProxy::getInstance().setAward(engine::readDouble(reply, "exp", 0), engine::readDouble(reply, "money", 0),
                                       wanted_request::cardIds(reply["cards"]), afterAwards);
  else
    showInDataError(eid);
}

}  // namespace

void UserBanditsFightController::start(const Payload& data) {
  Payload screen = wanted_request::screenOf(data);
  auto bandit = BanditsProxy::banditOf(screen);
  if (bandit) screen.withAny("bandit", bandit);
  const int type = engine::asInt(data.value("type"), 0);
  beginPlayerSend();
  sendObject["banditId"] = engine::asInt(data.value("banditId"), 0);
  addKey({"uid", "tid", "banditId"});
  // Sent, not signed.
  sendObject["type"] = type;
  // A success without an outcome to read is a failed connection: the start is called off and the
  // bandit's record keeps what it had.
  setReplyCheck([](const json& whole) {
    const json* data = engine::findKey(whole, "data");
    return data && data->is_object();
  });
  request(
      "fightBandit",
      [screen, bandit, type](const json& reply) mutable {
        if (bandit) takeOutcome(*bandit, reply);
        screen.with("time", reply.value("fightCD", json(0)));
        json battle = wanted_request::replayOf(reply, engine::readInt(reply, "pointId", 0));
        GameSignals::fightBanditsSignal.removeAll();
        GameSignals::fightBanditsSignal.add([screen, bandit, type, reply] { endBanditFight(screen, bandit, type, reply); })
            .release();
        GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_fight_view").with("data", std::move(battle)));
      },
      nullptr, false);
}

}  // namespace dorvane
