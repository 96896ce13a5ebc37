#include "application/model/fight/kinds/FightKindTower.h"

#include <functional>
#include <memory>

#include "application/controller/result/pata/FightAutoTollgateController.h"
#include "application/controller/result/pata/FightEndTollgateController.h"
#include "application/controller/result/pata/FightTollgateController.h"
#include "application/controller/result/pata/FightiInitTollgateController.h"
#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"

namespace dorvane {

namespace {

constexpr int kKind = 10;

const Payload& dataOf(const FightTypeObject& fight) {
  static const Payload none;
  return fight.data ? *fight.data : none;
}

Payload turnData(const FightProxy::TurnData& turn) {
  Payload data;
  data.with("biaoshiId", nlohmann::json(turn.biaoshiId));
  data.with("monsterId", turn.monsterId);
  if (turn.getFun) data.withAny("getFun", std::function<void(bool)>(turn.getFun));
  return data;
}

}  // namespace

void FightKindTower::registerKinds() {
  FightProxy::Kind tower;
  tower.start = [](const FightTypeObject& f) { std::make_shared<FightiInitTollgateController>()->start(dataOf(f)); };
  tower.turn = [](const FightTypeObject&, const FightProxy::TurnData& t) {
    std::make_shared<FightTollgateController>()->start(turnData(t));
  };
  tower.autoPlay = [](const FightTypeObject&, const FightProxy::TurnData& t) {
    std::make_shared<FightAutoTollgateController>()->start(turnData(t));
  };
  tower.end = [](const FightTypeObject&, const FightProxy::TurnData& t) {
    std::make_shared<FightEndTollgateController>()->start(turnData(t));
  };
  // Every way out of a tower fight leads back to the tower.
  tower.back = [](const FightTypeObject&, const Payload*, FightProxy::BackCause) {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_pata_view"));
  };
  FightProxy::getInstance().registerKind(kKind, std::move(tower));
}

}  // namespace dorvane
