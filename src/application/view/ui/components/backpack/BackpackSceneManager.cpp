/*
 * Turns backpack requests into views in two steps: switchView stores the request and starts
 * loading its textures, and loadTextureComplete opens the view that the stored request names. The
 * opening view takes the same path, as the constructor listens to the signal before it arranges
 * the first dispatch.
 */
#include "application/view/ui/components/backpack/BackpackSceneManager.h"

namespace dorvane {

BackpackSceneManager::BackpackSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                           std::optional<Payload> data)
    : FeatureSceneManager("backpack", std::move(name), std::move(host), std::move(data)) {
  listen(GameSignals::backpackViewSignal, [this](const Payload& p) { switchView(p); });
  startWhenAdded([this] {
    Payload first = Payload::named("backpack_scenes_in_view");
    // Only a whole number names a tab.
    if (getData && getData->value("data").is_number_integer()) first.with("page", getData->value("data"));
    GameSignals::backpackViewSignal.dispatch(first);
  });
}

// The request is stored before loading starts, since loadTextureComplete has no other way to know
// what to open. A newer request replaces one still waiting.
void BackpackSceneManager::switchView(const Payload& p) {
  sobj_ = p;
  const std::string name = p.name();
  if (name == "backpack_scenes_in_view" || name == "backpack_sell_view")
    appendGroup("BackpackUi");
  else if (name == "backpack_sell_show_view")
    appendGroup("Backpack_select");
  loadTexture();
}

void BackpackSceneManager::loadTextureComplete() {
  setBackground(bgName);
  if (!sobj_) return;
  // Works on a copy, so a request dispatched while a view is being opened cannot change this one
  // halfway.
  const Payload request = *sobj_;
  const std::string name = request.name();
  if (name == "backpack_scenes_in_view") {
    replaceView("BackpackListPopuoView", withClose().with("page", intKey(request.plain(), "page")));
    bar(true);
  } else if (name == "backpack_sell_view") {
    // The caller's own entries, such as type and returnFun, travel on with the close function
    // added.
    replaceView("SellPopuoView", Payload(request).withAny("close", closeFun()));
    bar(false);
  } else if (name == "backpack_sell_show_view") {
    // The selection closes itself and then asks to be taken off.
    showOverlay("SellSelectPopuoView", Payload(request).withAny("close", dropOverlayFun()));
  }
}

}  // namespace dorvane
