/*
 * Loads the scene's textures, then opens the first view by dispatching the same signal it listens
 * to, so first and later requests share switchView.
 */
#include "application/view/ui/components/bandits/BanditsSceneManager.h"

namespace dorvane {

BanditsSceneManager::BanditsSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                         std::optional<Payload> data)
    : FeatureSceneManager("bandits", std::move(name), std::move(host), std::move(data)) {
  // Listening starts before loading, because loadTextureComplete relies on this handler to open
  // the first view.
  listen(GameSignals::banditsViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("banditsUi");
  startWhenAdded([this] { loadTexture(); });
}

void BanditsSceneManager::loadTextureComplete() {
  setBackground(bgName);
  // Every caller opens the scene with a payload; without one the scene still settles, empty.
  const Payload open = getData ? requestData(*getData) : Payload();
  // The opening payload's name selects the view, and the payload itself travels inside as "data".
  GameSignals::banditsViewSignal.dispatch(Payload::named(open.name()).withAny("data", open));
}

void BanditsSceneManager::switchView(const Payload& p) {
  const std::string name = p.name();
  if (name == "bandits_list_view")
    replaceView("BanditsListPopuoView", requestData(p).withAny("close", closeFun()));
  else if (name == "random_bandits_view")
    replaceView("RandomBanditsPopuoView", requestData(p).withAny("close", closeFun()));
  // An unknown name keeps the current view but still wires its buttons again. After a replacement
  // this reaches the new view.
  if (auto v = view()) v->initCommon();
}

}  // namespace dorvane
