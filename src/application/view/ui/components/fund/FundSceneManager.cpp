/*
 * Stores each request in sobj_ and starts the texture load; loadTextureComplete then reads the
 * stored name to decide whether to open the fund list.
 */
#include "application/view/ui/components/fund/FundSceneManager.h"

namespace dorvane {

FundSceneManager::FundSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload>)
    : FeatureSceneManager("fund", std::move(name), std::move(host), std::nullopt) {
  listen(GameSignals::fundViewSignal, [this](const Payload& p) { switchView(p); });
  startWhenAdded([] { GameSignals::fundViewSignal.dispatch(Payload::named("func_list_view")); });
}

void FundSceneManager::switchView(const Payload& p) {
  sobj_ = p;
  if (p.name() == "func_list_view") appendGroup("fundUi");
  loadTexture();
}

void FundSceneManager::loadTextureComplete() {
  setBackground(bgName);
  // A request with another name still loads and sets the background, but opens no view.
  if (!sobj_ || sobj_->name() != "func_list_view") return;
  replaceView("FundListPopuoView");
  bar(true);
}

}  // namespace dorvane
