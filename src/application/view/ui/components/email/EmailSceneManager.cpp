#include "application/view/ui/components/email/EmailSceneManager.h"

namespace dorvane {

EmailSceneManager::EmailSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload>)
    : FeatureSceneManager("email", std::move(name), std::move(host), std::nullopt) {
  listen(GameSignals::emailViewSignal, [this](const Payload& p) { switchView(p); });
  appendGroup("emailUi");
  startWhenAdded([this] { loadTexture(); });
}

void EmailSceneManager::loadTextureComplete() {
  setBackground(bgName);
  GameSignals::emailViewSignal.dispatch(Payload::named("mail_scenes_view"));
}

void EmailSceneManager::switchView(const Payload& p) {
  const std::string name = p.name();
  if (name == "mail_scenes_view") {
    replaceView("MailListPopuoView", withClose());
  } else if (name == "look_mail_scenes_view") {
    delShowView();
    // The popup has closed itself by the time it calls back; only its place is taken back.
    showOverlay("LookMailPopuoView", Payload(p).withAny("close", dropOverlayFun()));
  } else if (name == "send_mail_scenes_view") {
    replaceView("SendMailPopuoView", withClose());
  } else {
    return;
  }
  bar(true);
}

// The mail being read gives the bottom bar its touch back when it goes.
void EmailSceneManager::delPanel() {
  delShowView();
  FeatureSceneManager::delPanel();
}

}  // namespace dorvane
