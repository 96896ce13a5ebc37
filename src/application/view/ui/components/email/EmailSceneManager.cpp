#include "application/view/ui/components/email/EmailSceneManager.h"

#include "application/view/ui/components/email/LookMailPopuoView.h"
#include "application/view/ui/components/email/MailListPopuoView.h"
#include "application/view/ui/components/email/SendMailPopuoView.h"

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
    delShowView();
    showView(std::make_shared<MailListPopuoView>(closeFun()));
  } else if (name == "look_mail_scenes_view") {
    delShowView();
    showMail(p);
  } else if (name == "send_mail_scenes_view") {
    delShowView();
    showView(std::make_shared<SendMailPopuoView>(closeFun()));
  } else {
    return;
  }
  bar(true);
}

void EmailSceneManager::showView(engine::DisplayObjectPtr view) {
  clearView();
  baseSprite = view;
  addChild(view);
}

void EmailSceneManager::showMail(const Payload& p) {
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  // The popup has closed itself by then; only its place is taken back.
  std::function<void()> gone = [weak] {
    auto self = std::static_pointer_cast<EmailSceneManager>(weak.lock());
    if (!self || !self->look_) return;
    auto view = std::move(self->look_);
    self->look_.reset();
    view->removeFromParent(true);
  };
  look_ = std::make_shared<LookMailPopuoView>(p.shared<MailObject>("mail"), p.fn<void()>("changeFun"), gone);
  addChild(look_);
}

void EmailSceneManager::delShowView() {
  if (!look_) return;
  auto view = std::move(look_);
  look_.reset();
  view->delPanel();
  view->removeFromParent(true);
}

void EmailSceneManager::delPanel() {
  delShowView();
  FeatureSceneManager::delPanel();
}

}  // namespace dorvane
