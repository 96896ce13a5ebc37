#include "application/model/fight/kinds/FightKindDemo.h"

#include <memory>

#include "application/controller/result/TutorialFightShowController.h"
#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"
#include "application/model/TutorialProxy.h"

namespace dorvane {

void FightKindDemo::registerKinds() {
  FightProxy::Kind demo;
  demo.start = [](const FightTypeObject&) { std::make_shared<TutorialFightShowController>()->start(); };
  demo.back = [](const FightTypeObject&, const Payload*, FightProxy::BackCause cause) {
    // A running tutorial leads on by its script after the fight; without one the stopped battle
    // would stay on screen with no way out, so the player goes to the main hall. A start that
    // failed leads there too: the fight the script waits for will not come.
    if (cause != FightProxy::BackCause::LoadError && TutorialProxy::getInstance().isRun) return;
    GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
  };
  FightProxy::getInstance().registerKind(kKind, std::move(demo));
}

}  // namespace dorvane
