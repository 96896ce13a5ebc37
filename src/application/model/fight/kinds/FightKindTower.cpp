/*
 * Registers fight kind 10, taking its opening and three turn requests from the shared
 * FightKindTurns template. The template leaves the way back unset, so it is filled in here before
 * the kind is moved into FightProxy.
 */
#include "application/model/fight/kinds/FightKindTower.h"

#include <utility>

#include "application/controller/result/pata/FightAutoTollgateController.h"
#include "application/controller/result/pata/FightEndTollgateController.h"
#include "application/controller/result/pata/FightTollgateController.h"
#include "application/controller/result/pata/FightiInitTollgateController.h"
#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"
#include "application/model/fight/kinds/FightKindTurns.h"

namespace dorvane {

namespace {

constexpr int kKind = 10;

}  // namespace

void FightKindTower::registerKinds() {
  // The order of the template arguments decides which request each class serves: opening, turn
  // played, automatic play, end of turn.
  FightProxy::Kind tower = FightKindTurns::make<FightiInitTollgateController, FightTollgateController,
                                                FightAutoTollgateController, FightEndTollgateController>();
  // Every way out of a tower fight leads back to the tower.
  tower.back = [](const FightTypeObject&, const Payload*, FightProxy::BackCause) {
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_pata_view"));
  };
  FightProxy::getInstance().registerKind(kKind, std::move(tower));
}

}  // namespace dorvane
