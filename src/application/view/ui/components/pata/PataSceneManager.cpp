/*
 * Runs the tower scene by signal: once the textures are loaded it sets the background and
 * dispatches pata_main_view, which its own listener answers by building the tower view.
 */
#include "application/view/ui/components/pata/PataSceneManager.h"

#include "application/model/AppModelList.h"

namespace dorvane {

PataSceneManager::PataSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload>)
    : FeatureSceneManager("pata", std::move(name), std::move(host), std::nullopt) {
  // The listener must exist before loading starts, since loadTextureComplete relies on it to open
  // the view.
  listen(GameSignals::pataSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("pataUi");
  startWhenAdded([this] { loadTexture(); });
}

void PataSceneManager::loadTextureComplete() {
  setBackground(bgName);
  GameSignals::pataSignal.dispatch(Payload::named("pata_main_view"));
}

void PataSceneManager::switchView(const Payload& p) {
  // The tower's own refresh names go to its views.
  if (p.name() != "pata_main_view") return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Without a user record the view opens at level 1.
  replaceView("PataMainView", withClose().with("level", user ? user->pataNowLevel : 1));
  bar(true);
}

}  // namespace dorvane
