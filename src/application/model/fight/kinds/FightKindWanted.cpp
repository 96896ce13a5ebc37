/*
 * Registers fight kinds 5 and 7 with FightProxy, each with a start request and a way back but no
 * turn callbacks. Starting hands the fight's data to a new controller. Going back dispatches a
 * signal of the kind's own instead of naming a scene, so the next screen is up to that signal's
 * listeners.
 */
#include "application/model/fight/kinds/FightKindWanted.h"

#include <memory>

#include "application/controller/result/bandits/UserBanditsFightController.h"
#include "application/controller/result/wanted/UserFightMonsterController.h"
#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"

namespace dorvane {

namespace {

const Payload& dataOf(const FightTypeObject& fight) {
  static const Payload none;
  return fight.data ? *fight.data : none;
}

}  // namespace

void FightKindWanted::registerKinds() {
  FightProxy& proxy = FightProxy::getInstance();

  FightProxy::Kind bandit;
  bandit.start = [](const FightTypeObject& f) { std::make_shared<UserBanditsFightController>()->start(dataOf(f)); };
  bandit.back = [](const FightTypeObject&, const Payload*, FightProxy::BackCause) {
    GameSignals::fightBanditsSignal.dispatch();
  };
  proxy.registerKind(5, std::move(bandit));

  FightProxy::Kind wanted;
  wanted.start = [](const FightTypeObject& f) { std::make_shared<UserFightMonsterController>()->start(dataOf(f)); };
  wanted.back = [](const FightTypeObject&, const Payload*, FightProxy::BackCause) {
    GameSignals::fightWantedSignal.dispatch();
  };
  proxy.registerKind(7, std::move(wanted));
}

}  // namespace dorvane
