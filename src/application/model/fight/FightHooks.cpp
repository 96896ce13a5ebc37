#include "application/model/fight/FightHooks.h"

#include "application/controller/UpdateController.h"
#include "application/model/FightProxy.h"
#include "application/model/fight/kinds/FightKindArena.h"
#include "application/model/fight/kinds/FightKindDemo.h"
#include "application/model/fight/kinds/FightKindEscort.h"
#include "application/model/fight/kinds/FightKindStage.h"
#include "application/model/fight/kinds/FightKindTower.h"
#include "application/model/fight/kinds/FightKindWanted.h"
#include "application/utils/debug/DebugStatement.h"
#include "application/view/fight/LoadingCloud.h"

namespace dorvane {

void connectFightHooks() {
  FightKindDemo::registerKinds();
  FightKindStage::registerKinds();
  FightKindTower::registerKinds();
  FightKindWanted::registerKinds();
  FightKindArena::registerKinds();
  FightKindEscort::registerKinds();

  // Only a cloud that exists is withdrawn: making one here would leave a pending hide that opens
  // the next fight's clouds as soon as they close.
  UpdateController::getInstance().owners().hideLoadingCloud = [] {
    if (auto cloud = LoadingCloud::current()) cloud->hide(nullptr);
  };
  // The debug console's fight start goes through the dispatcher, as a screen's would.
  DebugStatement::getInstance().fightStarter = [](int type, const nlohmann::json& data) {
    FightTypeObject fight;
    fight.type = type;
    fight.startType = type == 1 || type == 2 || type == 10 ? 1 : 2;
    if (type == FightKindDemo::kKind) fight.name = FightKindDemo::kName;
    else fight.data = Payload(data.is_object() ? data : nlohmann::json::object());
    FightProxy::getInstance().startOneFight(fight);
  };
}

}  // namespace dorvane
