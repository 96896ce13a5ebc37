#include "application/view/ApplicationMediator.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"

namespace dorvane {

std::shared_ptr<ApplicationMediator> ApplicationMediator::create() { return std::make_shared<ApplicationMediator>(); }

void ApplicationMediator::init() {
  if (inited_) return;
  inited_ = true;
  setName("ApplicationMediator");
  GameConfig::getInstance().appView = std::static_pointer_cast<ApplicationMediator>(shared_from_this());
}

void ApplicationMediator::initMain() { GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_login_view")); }

}  // namespace dorvane
