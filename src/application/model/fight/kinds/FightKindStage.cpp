#include "application/model/fight/kinds/FightKindStage.h"

#include <utility>

#include "application/controller/result/pve/FightAutoPveController.h"
#include "application/controller/result/pve/FightFightEndPveController.h"
#include "application/controller/result/pve/FightFightPveController.h"
#include "application/controller/result/pve/FightInitPVEController.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/FightProxy.h"
#include "application/model/TollgateProxy.h"
#include "application/model/TutorialProxy.h"
#include "application/model/fight/kinds/FightKindTurns.h"

namespace dorvane {

void FightKindStage::registerKinds() {
  FightProxy::Kind stage = FightKindTurns::make<FightInitPVEController, FightFightPveController,
                                                FightAutoPveController, FightFightEndPveController>();
  stage.back = [](const FightTypeObject&, const Payload*, FightProxy::BackCause cause) {
    // The battle tutorial leads on by its own script after the fight, whether it ended in a
    // result, a flee or a failed turn; the map would take the player out of it. A fight that never
    // loaded goes back to the map.
    if (cause != FightProxy::BackCause::LoadError && TutorialProxy::getInstance().isRunning(kTutorial)) {
      TutorialEventManager::getInstance().WaitEventActionCallback("tutorial2", 9);
      return;
    }
    TollgateProxy::getInstance().completeFun();
  };
  FightProxy::getInstance().registerKind(kKind, std::move(stage));
}

}  // namespace dorvane
