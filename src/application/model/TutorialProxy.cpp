#include "application/model/TutorialProxy.h"

#include <algorithm>
#include <memory>
#include <string>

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

// "2,3,4": the form the server reads and the request key signs.
std::string joined(const std::vector<int>& ids) {
  std::string text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(ids[i]);
  }
  return text;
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

bool TutorialProxy::startTutorial(int id, std::function<void()> orElse) {
  // The record is the truth: a start never decides on lists older than the last reply.
  updataTutorialId();
  if (GameConfig::getInstance().isCloseTutorial || isRun || isSend || id <= 0) return false;
  // A tutorial without a row would open nothing, and the caller's continuation must run instead.
  if (!GameConfig::getInstance().getTutorialConfig(id)) return false;
  if (!contains(pastTutorialArr, id)) {
    newbieTID = id;
    newbieSID = 1;
    sendStartTutorial(id, std::move(orElse));
    return true;
  }
  if (!removeOne(relevanceTIDArr, id)) return false;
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

void TutorialProxy::sendStartTutorial(int id, std::function<void()> orElse) {
  relevanceTIDArr = chainOf(id);
  const std::string ntid = joined(relevanceTIDArr);
  relevanceTIDArr.erase(relevanceTIDArr.begin());
  auto request = std::make_shared<SetTutorialController>();
  // A refusal leaves newbieTID and the rest of the chain as they are, for the next try.
  if (orElse) request->setFailFun(std::move(orElse));
  request->start(Payload().with("ntid", ntid).withAny("callFun", std::function<void()>([this] { sendCallBack(); })));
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
    if (!removeOne(delayNewTIDArr, id) || !startTutorial(id, continuation)) carryOn();
    return;
  }
  while (!delayNewTIDArr.empty()) {
    const int next = delayNewTIDArr.front();
    delayNewTIDArr.erase(delayNewTIDArr.begin());
    if (next == kNeverQueuedTutorial) continue;
    if (startTutorial(next, continuation)) return;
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
  pastTutorialArr.clear();
  delayNewTIDArr.clear();
  TutorialEventManager::getInstance().clear();
}

}  // namespace dorvane
