#include "application/view/ui/components/friend/FriendSceneManager.h"

#include "application/view/ui/components/friend/FriendListPopuoView.h"

namespace dorvane {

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
  clearView();
  auto view = std::make_shared<FriendListPopuoView>(closeFun());
  baseSprite = view;
  addChild(view);
  bar(true);
}

}  // namespace dorvane
