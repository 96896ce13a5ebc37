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
    showOverlay("LookMailPopuoView", Payload(p).withAny("close", overlayCloseFun()));
  } else if (name == "send_mail_scenes_view") {
    replaceView("SendMailPopuoView", withClose());
  } else {
    return;
  }
  bar(true);
}

}  // namespace dorvane
