#include "application/model/fight/kinds/FightKindStage.h"

#include <functional>
#include <memory>

#include "application/controller/result/pve/FightAutoPveController.h"
#include "application/controller/result/pve/FightFightEndPveController.h"
#include "application/controller/result/pve/FightFightPveController.h"
#include "application/controller/result/pve/FightInitPVEController.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/FightProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/model/TutorialProxy.h"

namespace dorvane {

namespace {

const Payload& dataOf(const FightTypeObject& fight) {
  static const Payload none;
  return fight.data ? *fight.data : none;
}

// The turn's request data: the cards played, the picked monster and the battle's continuation.
Payload turnData(const FightProxy::TurnData& turn) {
  Payload data;
  data.with("biaoshiId", nlohmann::json(turn.biaoshiId));
  data.with("monsterId", turn.monsterId);
  if (turn.getFun) data.withAny("getFun", std::function<void(bool)>(turn.getFun));
  return data;
}

}  // namespace

void FightKindStage::registerKinds() {
  FightProxy::Kind stage;
  stage.start = [](const FightTypeObject& f) { std::make_shared<FightInitPVEController>()->start(dataOf(f)); };
  stage.turn = [](const FightTypeObject&, const FightProxy::TurnData& t) {
    std::make_shared<FightFightPveController>()->start(turnData(t));
  };
  stage.autoPlay = [](const FightTypeObject&, const FightProxy::TurnData& t) {
    std::make_shared<FightAutoPveController>()->start(turnData(t));
  };
  stage.end = [](const FightTypeObject&, const FightProxy::TurnData& t) {
    std::make_shared<FightFightEndPveController>()->start(turnData(t));
  };
  stage.back = [](const FightTypeObject&, const Payload*, FightProxy::BackCause cause) {
    // The battle tutorial leads on by its own script after the result; the map would take the
    // player out of it.
    if (cause == FightProxy::BackCause::Result && TutorialProxy::getInstance().isRunning(kTutorial)) {
      TutorialEventManager::getInstance().WaitEventActionCallback("tutorial2", 9);
      return;
    }
    TollgateProxy::getInstance().completeFun();
  };
  FightProxy::getInstance().registerKind(kKind, std::move(stage));
}

}  // namespace dorvane
