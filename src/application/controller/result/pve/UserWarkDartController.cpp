/*
 * Sends a sweep request for a stage and turns its reply into a chain of views. The reply goes to
 * showResult, which opens the bandit scene if one was met, asks for the result popup, runs the
 * caller's completeFun and lastly schedules a pending level-up show.
 */
#include "application/controller/result/pve/UserWarkDartController.h"

#include <functional>
#include <utility>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BanditsProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/ChatProxy.h"
#include "application/model/UserUpgradeProxy.h"
#include "engine/anim/TweenEngine.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// The level-up show waits a moment, so the result popup is on its layer first.
constexpr double kUpgradeDelay = 0.002;

}  // namespace

void UserWarkDartController::start(const Payload& data) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  beginSend();
  sendObject["uid"] = user ? user->uId : 0;
  sendObject["tid"] = GameConfig::getInstance().tid;
  sendObject["pid"] = engine::asInt(data.value("pid"), 0);
  sendObject["plevel"] = engine::asInt(data.value("plevel"), 0);
  sendObject["num"] = engine::asInt(data.value("num"), 1);
  addKey({"uid", "tid", "pid", "plevel", "num"});
  completeFun_ = data.fn<void()>("completeFun");
  // The callback works through this, so the controller must live until the reply arrives.
  request("zouBiao", [this](const json& reply) { showResult(reply); });
}

void UserWarkDartController::showResult(const json& reply) {
  if (reply.is_null()) return;
  const json result = reply.is_object() ? reply : json::object();
  if (const json* bandit = engine::findKey(result, "bandit"); bandit && bandit->is_object()) {
    ChatProxy::getInstance().isBandit = true;
    const json met = BanditsProxy::getInstance().getMonster(*bandit);
    Payload view = Payload::named("random_bandits_view").with("time", result.value("fightCD", json(0))).with("bandit", met);
    // Leaving the bandit view through returnFun leads back to the story map.
    view.withAny("returnFun", std::function<void()>([] {
      GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bright_view"));
    }));
    // The bandit view travels as a payload inside the scene's payload, under data.
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_bandits_view").withAny("data", view));
  }
  GameSignals::popupViewSignal.dispatch(Payload::named("bright_saodan_view").with("data", result));
  // The member is emptied before the call, so completeFun runs once, and a new sweep started from
  // inside it keeps its own callback.
  if (auto done = std::exchange(completeFun_, nullptr)) done();
  // The flags are read when the delay has passed, not now; a level-up show already running is not
  // started again.
  engine::TweenEngine::getInstance().delayedCall(kUpgradeDelay, [] {
    auto& upgrade = UserUpgradeProxy::getInstance();
    if (upgrade.isHadUserUpgrade && !upgrade.isUserUpgradeRun) upgrade.showUserUpgradeFun();
  });
}

}  // namespace dorvane
