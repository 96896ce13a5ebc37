/*
 * Drives a fight from the start request to the return screen. startOneFight stores
 * currentFightType, runs the bag and line-up checks and closes the loading clouds;
 * fightLoadingComplete then chooses the turn-by-turn or server-resolved start, and sendStart calls
 * the handler registered for the kind. Turn requests go through the same registry. At the end the
 * result popup calls fightEndJump, which reaches the kind's back handler. Kinds must be registered
 * before they are started, and the later steps read currentFightType, so it is tested again after
 * each wait.
 */
#include "application/model/FightProxy.h"

#include <algorithm>
#include <cstdio>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/UserUpgradeProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/fight/LoadingCloud.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// Kinds 2 and 10 are played by turns only; kind 1 can also be resolved by the server, and its
// startType decides which.
bool servesTurns(int kind) { return kind == 1 || kind == 2 || kind == 10; }

}  // namespace

FightProxy& FightProxy::getInstance() {
  static FightProxy instance;
  return instance;
}

void FightProxy::registerKind(int kind, Kind entry) { kinds_[kind] = std::move(entry); }

const FightProxy::Kind* FightProxy::kind(int kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : &it->second;
}

// Kinds 8 and 9 with startType 2 skip both checks, and kind 10 with startType 1 skips only the bag
// check. Everything else, such as kind 7 with startType 2, goes through both.
void FightProxy::startOneFight(const std::optional<FightTypeObject>& type) {
  if (!type) return;
  currentFightType = type;
  const int kind = type->type;
  if (type->startType == 2 && (kind == 8 || kind == 9)) goinOneFight();
  else if (type->startType == 1 && kind == 10) judgeCardTeamFun();
  else judgeBackpackFullFun();
}

// One limit applies to the cards and to each of the three equipment types separately. With
// cardsMax 50, 49 cards and 49 pieces of each type still pass, but a 50th of any one makes the bag
// full. Without system info the bag counts as not full.
bool FightProxy::judgeBackpackFull() {
  const auto& system = GameConfig::getInstance().initSystemInfo;
  if (!system) return false;
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  const std::size_t max = static_cast<std::size_t>(std::max(system->cardsMax, 0));
  if (model.cardArray.size() >= max) return true;
  for (int equipType = 0; equipType <= 2; ++equipType)
    if (model.getEquipType(equipType).size() >= max) return true;
  return false;
}

bool FightProxy::teamIsEmpty() { return AppModelList::getInstance().cdataModel().teamListNum <= 0; }

void FightProxy::judgeBackpackFullFun() {
  if (!judgeBackpackFull()) {
    judgeCardTeamFun();
    return;
  }
  // Cancel leaves the player where he was: no clouds, no request.
  StaticFunctionClass::promptMsg(kBagFullText, 1, "okno", [this] { judgeCardTeamFun(); });
}

// Besides answering, this prompts the player and leads to the team screen, so a caller that gets
// false has only to stop.
bool FightProxy::lineUpReady() {
  if (!teamIsEmpty()) return true;
  StaticFunctionClass::promptMsg(kTeamEmptyText, 1, "ok", [] {
    GameSignals::scenesViewSignal.dispatch(
        Payload::named("scenes_team_view").with("data", {{"backName", "scenes_bright_view"}}));
  });
  return false;
}

void FightProxy::judgeCardTeamFun() {
  if (lineUpReady()) goinOneFight();
}

// start may run fightLoadingComplete before it returns. If that ends in partCloudsUnsent,
// loadFight is already false, and the check afterwards avoids installing an error hook for a fight
// that was never sent.
void FightProxy::goinOneFight() {
  auto app = GameConfig::getInstance().appView.lock();
  std::shared_ptr<engine::DisplayObjectContainer> layer;
  if (app) layer = app->loadingView;
  LoadingCloud::createInstance()->start(layer, [this] { fightLoadingComplete(); });
  // Covered clouds send the start at once, and it may already have been called off.
  if (GameConfig::getInstance().loadFight) GameConfig::getInstance().loadFightErrorFun = [this] { loadingCloudErrorFun(); };
}

void FightProxy::fightLoadingComplete() {
  // A logout while the clouds close resets the fight, and the callback then has nothing to start.
  if (!currentFightType) return;
  if (currentFightType->startType == 1) initFightFun();
  else playFightFun();
}

void FightProxy::initFightFun() {
  const int kind = currentFightType->type;
  if (!servesTurns(kind)) return partCloudsUnsent("a turn-by-turn start of a kind played by the server");
  // The line-up is tested again because it can have changed since the first check. The null reason
  // keeps this out of the log, as the player has already been prompted.
  if (!lineUpReady()) return partCloudsUnsent(nullptr);
  sendStart();
}

// Kinds 1 and 3 to 9 are accepted. Of these, 4, 8 and 9 are sent without a second line-up check.
void FightProxy::playFightFun() {
  const int kind = currentFightType->type;
  if (kind < 1 || kind > 9 || kind == 2) return partCloudsUnsent("a server-resolved start of a turn-by-turn kind");
  const bool checksLineUp = kind == 1 || kind == 3 || kind == 5 || kind == 6 || kind == 7;
  if (checksLineUp && !lineUpReady()) return partCloudsUnsent(nullptr);
  sendStart();
}

void FightProxy::sendStart() {
  const Kind* entry = kind(currentFightType->type);
  if (!entry || !entry->start) return partCloudsUnsent("a fight kind that is not built");
  entry->start(*currentFightType);
}

// Nothing was sent, so nothing will part the clouds: part them here rather than leave the screen
// covered in white.
void FightProxy::partCloudsUnsent(const char* why) {
  if (why && currentFightType)
    std::fprintf(stderr, "[fight] kind %d mode %d: %s; nothing was sent\n", currentFightType->type,
                 currentFightType->startType, why);
  if (auto cloud = LoadingCloud::current()) cloud->hide(nullptr);
  GameConfig::getInstance().loadFight = false;
  GameConfig::getInstance().loadFightErrorFun = nullptr;
}

// The member pointer selects which handler of the kind to call, so the turn, auto-play and end
// requests share the same guards. A request without a running turn-based fight or without a
// handler is dropped silently.
void FightProxy::turnRequest(TurnFun Kind::*which, const TurnData& data) {
  if (!currentFightType || !servesTurns(currentFightType->type)) return;
  const Kind* entry = kind(currentFightType->type);
  if (!entry || !(entry->*which)) return;
  (entry->*which)(*currentFightType, data);
}

void FightProxy::MTGoRoundFun(const TurnData& data) { turnRequest(&Kind::turn, data); }
void FightProxy::ATGoRoundtFun(const TurnData& data) { turnRequest(&Kind::autoPlay, data); }
void FightProxy::endRoundFun(const TurnData& data) { turnRequest(&Kind::end, data); }

bool FightProxy::isPlayableRound(const json& round) {
  if (!round.is_object()) return false;
  // Read as the battle reads it: a missing kind is 0, the ready round.
  const int a1 = engine::readInt(round, "a1");
  return a1 == 0 || a1 == 1 || a1 == 2;
}

// One playable round is enough: a1 values of 5 and 2 give true, while an empty or missing "round"
// array gives false.
bool FightProxy::hasPlayableRound(const json& reply) {
  if (!reply.is_object()) return false;
  const auto rounds = reply.find("round");
  if (rounds == reply.end() || !rounds->is_array()) return false;
  return std::any_of(rounds->begin(), rounds->end(), [](const json& r) { return isPlayableRound(r); });
}

void FightProxy::turnFailed() {
  if (!currentFightType || !servesTurns(currentFightType->type)) return;
  std::fprintf(stderr, "[fight] kind %d: a turn request failed; the fight ends\n", currentFightType->type);
  // The battle on screen ends as its flee button ends it; none listens once it has ended.
  GameSignals::fightPVESignal.dispatch(Payload::named(kTurnFailed));
}

// A result that is not an object becomes an empty one, so the popup still opens. The jump callback
// placed in the payload is the way back here once the popup is done.
void FightProxy::endFightFun(const json& result) {
  Payload round(result.is_object() ? result : json::object());
  const int kind = currentFightType ? currentFightType->type : 0;
  round.with("type", kind);
  if (kind == 1) round.with("tollgateName", currentFightType->tollgateName);
  round.withAny("jump", std::function<void(const Payload&)>([this](const Payload& r) { fightEndJump(r); }));
  GameSignals::popupViewSignal.dispatch(Payload::named("popup_fight_pve_result_view").withAny("data", round));
}

// A pending level-up show runs first. The result is copied into the callback because the reference
// may be gone by the time the show ends.
void FightProxy::fightEndJump(const Payload& result) {
  auto& upgrade = UserUpgradeProxy::getInstance();
  if (upgrade.isHadUserUpgrade && !upgrade.isUserUpgradeRun && upgrade.upgradeLevel > 0) {
    // The return follows the show.
    Payload kept = result;
    upgrade.showUserUpgradeFun([this, kept] { UserUpgradeEndJump(&kept); });
    return;
  }
  UserUpgradeEndJump(&result);
}

void FightProxy::UserUpgradeEndJump(const Payload* result) {
  if (!currentFightType) return;
  // The handler gets a copy, so it stays valid even if going back resets or replaces
  // currentFightType.
  const FightTypeObject fight = *currentFightType;
  const Kind* entry = kind(fight.type);
  if (!entry || !entry->back) {
    std::fprintf(stderr, "[fight] kind %d has no return screen yet\n", fight.type);
    return;
  }
  entry->back(fight, result, result ? BackCause::Result : BackCause::Flee);
}

// The hook is cleared before the back handler runs, so a fight started from that handler does not
// lose its own hook afterwards.
void FightProxy::loadingCloudErrorFun() {
  auto& config = GameConfig::getInstance();
  config.loadFight = false;
  config.loadFightErrorFun = nullptr;
  if (!currentFightType) return;
  const FightTypeObject fight = *currentFightType;
  if (const Kind* entry = kind(fight.type); entry && entry->back) entry->back(fight, nullptr, BackCause::LoadError);
}

// The registered kinds stay, since they do not depend on the player. Dropping the error hook keeps
// a late load failure from running into the next login.
void FightProxy::dispose() {
  currentFightType.reset();
  auto& config = GameConfig::getInstance();
  config.loadFight = false;
  config.loadFightErrorFun = nullptr;
}

}  // namespace dorvane

