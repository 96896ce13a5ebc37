#include "application/model/TutorialProxy.h"

#include <algorithm>
#include <memory>

#include <pugixml.hpp>

#include "application/GameConfig.h"
#include "application/controller/UpdateController.h"
#include "application/controller/result/SetTutorialController.h"
#include "application/event/GameSignals.h"
#include "application/event/Payload.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/BrightProxy.h"
#include "application/model/FightProxy.h"
#include "application/model/fight/kinds/FightKindDemo.h"

namespace dorvane {

namespace {

// Dropped from the level queue without being tried.
constexpr int kNeverQueuedTutorial = 11;

bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

bool removeOne(std::vector<int>& list, int id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

TutorialProxy& TutorialProxy::getInstance() {
  static TutorialProxy instance;
  return instance;
}

void TutorialProxy::updataTutorialId() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  nextTutorialId = user->tutorialId;
  pastTutorialArr = user->tutorialCompleted();
}

void TutorialProxy::connectUpdateHooks() {
  UpdateController::getInstance().owners().updataTutorialId = [] { TutorialProxy::getInstance().updataTutorialId(); };
}

bool TutorialProxy::startTutorial(int id) {
  // The record is the truth: a start never decides on lists older than the last reply.
  updataTutorialId();
  if (GameConfig::getInstance().isCloseTutorial || isRun || isSend || id <= 0) return false;
  // A tutorial without a row would open nothing, and the caller's continuation must run instead.
  if (!GameConfig::getInstance().getTutorialConfig(id)) return false;
  const bool inChain = removeOne(relevanceTIDArr, id);
  if (!inChain && (contains(pastTutorialArr, id) || contains(savedTIDArr, id))) return false;
  if (!inChain) return sendStartTutorial(id);
  newbieTID = id;
  newbieSID = 1;
  return openNow();
}

bool TutorialProxy::openNow() {
  // Opening is immediate; when no tutorial layer took it, the caller goes on.
  const int before = openings_;
  sendCallBack();
  return openings_ != before;
}

std::vector<int> TutorialProxy::chainOf(int id) {
  std::vector<int> chain{id};
  const GameConfig& config = GameConfig::getInstance();
  if (config.getTXmlListLenght() <= 0) return chain;
  int c = id;
  while (c > 0) {
    pugi::xml_node row = config.getTutorialConfig(c);
    if (!row) break;
    const int next = row.attribute("nextId").as_int(0);
    // A link back into the chain would never end it.
    if (next <= 0 || contains(chain, next)) break;
    chain.push_back(next);
    c = next;
  }
  return chain;
}

bool TutorialProxy::sendStartTutorial(int id) {
  relevanceTIDArr = chainOf(id);
  relevanceTIDArr.erase(relevanceTIDArr.begin());
  newbieTID = id;
  newbieSID = 1;
  return openNow();
}

void TutorialProxy::saveTutorial(int id) {
  if (id <= 0 || contains(savedTIDArr, id)) return;
  savedTIDArr.push_back(id);
  std::make_shared<SetTutorialController>()->start(Payload().with("ntid", std::to_string(id)));
}

void TutorialProxy::sendCallBack() { GameSignals::tutorialSignal.dispatch(Payload::named("open_tutorial")); }

void TutorialProxy::addDelayNewTID(int id) {
  delayNewTIDArr.erase(std::remove(delayNewTIDArr.begin(), delayNewTIDArr.end(), id), delayNewTIDArr.end());
  delayNewTIDArr.push_back(id);
}

void TutorialProxy::delayStartNewTutorial(int id, std::function<void()> continuation) {
  auto carryOn = [&continuation] {
    if (continuation) continuation();
  };
  if (delayNewTIDArr.empty()) return carryOn();
  if (id > 0) {
    if (!removeOne(delayNewTIDArr, id) || !startTutorial(id)) carryOn();
    return;
  }
  while (!delayNewTIDArr.empty()) {
    const int next = delayNewTIDArr.front();
    delayNewTIDArr.erase(delayNewTIDArr.begin());
    if (next == kNeverQueuedTutorial) continue;
    if (startTutorial(next)) return;
  }
  carryOn();
}

void TutorialProxy::gotoSceneFun(const std::string& command, const nlohmann::json& data) {
  if (command == "scenes_bright_view") {
    // The story map loads its maps first; its own entry knows when.
    BrightProxy::getInstance().sendTollgate();
    return;
  }
  Payload p = Payload::named(command);
  if (!data.is_null()) p.with("data", data);
  GameSignals::scenesViewSignal.dispatch(p);
}

void TutorialProxy::showFightDemoFun() {
  FightTypeObject fight;
  fight.type = FightKindDemo::kKind;
  fight.startType = 2;
  fight.name = FightKindDemo::kName;
  FightProxy::getInstance().startOneFight(fight);
}

void TutorialProxy::dispose() {
  newbieTID = 0;
  newbieSID = 0;
  nextTutorialId = 0;
  isRun = false;
  isSend = false;
  relevanceTIDArr.clear();
  savedTIDArr.clear();
  pastTutorialArr.clear();
  delayNewTIDArr.clear();
  TutorialEventManager::getInstance().clear();
}

}  // namespace dorvane
