#include "application/RegisterClass.h"
#include "application/view/fight/FightSceneManager.h"
#include "application/view/fight/PVE/components/FightResultView.h"

namespace dorvane {

namespace {

template <typename T>
RegisterClass::Factory made() {
  return [](const std::string& name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data) -> BaseMediatorPtr {
    return std::make_shared<T>(name, std::move(host), std::move(data));
  };
}

}  // namespace

void registerFightIntakeClasses(RegisterClass& r) {
  r.add("application.view.fight", "FightSceneManager", made<FightSceneManager>());
  r.add("application.view.fight.PVE.components", "FightResultView", made<FightResultView>());
}

}  // namespace dorvane
