#include "application/controller/result/pvp/FightRankPvpController.h"

#include <string>

#include "application/controller/result/pvp/ArenaRequest.h"
#include "application/GameConfig.h"
#include "application/controller/ErrorController.h"
#include "application/controller/UpdateController.h"
#include "application/event/GameSignals.h"
#include "application/vo/object/PromptObject.h"
#include "engine/data/Json.h"

namespace dorvane {

using namespace arena_request;

namespace {

constexpr int kRankChanged = 500004;
constexpr const char* kRankChangedText = "客户端信息不符，无法执行此操作！";

void onRankError(const nlohmann::json& error) {
  const int eid = engine::asInt(error.is_object() ? error.value("eid", nlohmann::json()) : nlohmann::json(), 0);
  if (eid != kRankChanged) {
    // Never the re-login prompt here, whatever the id; an id the table has no words for still
    // tells the player the challenge failed, and the clouds part.
    if (ErrorController::show(eid)) return;
    ErrorController::callOffLoadingFight();
    auto prompt = std::make_shared<PromptObject>();
    prompt->uitype = 1;
    prompt->type = "ok";
    prompt->content = "请求失败（" + std::to_string(eid) + "）";
    GameSignals::promptSignal.dispatch(prompt);
    return;
  }
  // The fight will not come: the clouds go without returning to the kind's screen.
  auto& config = GameConfig::getInstance();
  config.loadFight = false;
  config.loadFightErrorFun = nullptr;
  if (auto& hide = UpdateController::getInstance().owners().hideLoadingCloud) hide();
  auto prompt = std::make_shared<PromptObject>();
  prompt->uitype = 1;
  prompt->type = "ok";
  prompt->content = kRankChangedText;
  prompt->okFun = [] {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_athletics_view")
                                               .with("data", {{"eName", "athletics_rank_pk_fight_view"}}));
  };
  GameSignals::promptSignal.dispatch(prompt);
}

}  // namespace

void FightRankPvpController::start(const Payload& data) {
  beginSend();
  putPlayer(sendObject);
  sendObject["rivalId"] = engine::asInt(data.value("rivalId"), 0);
  sendObject["rivalRank"] = engine::asInt(data.value("rivalRank"), 0);
  addKey({"uId", "tId", "rivalId", "rivalRank"});
  requestFight("fightRankPvp", [](const json& reply) { openFight(reply, true); }, onRankError);
}

}  // namespace dorvane
