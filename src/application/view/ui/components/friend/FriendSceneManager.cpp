/*
 * Loads the friend textures, then sets the background and dispatches the view signal, which the
 * scene's own listener answers by opening the list.
 */
#include "application/view/ui/components/friend/FriendSceneManager.h"

namespace dorvane {

// The data argument is dropped: the base gets nullopt whatever the caller passed.
FriendSceneManager::FriendSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload>)
    : FeatureSceneManager("friend", std::move(name), std::move(host), std::nullopt) {
  listen(GameSignals::friendViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("friendUi");
  startWhenAdded([this] { loadTexture(); });
}

void FriendSceneManager::loadTextureComplete() {
  setBackground(bgName);
  GameSignals::friendViewSignal.dispatch(Payload::named("friend_list_view"));
}

void FriendSceneManager::switchView(const Payload& p) {
  if (p.name() != "friend_list_view") return;
  replaceView("FriendListPopuoView", withClose());
  bar(true);
}

}  // namespace dorvane
