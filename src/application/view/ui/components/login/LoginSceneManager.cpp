#include "application/view/ui/components/login/LoginSceneManager.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/login/LoginInitPopuoView.h"
#include "application/view/ui/components/login/LoginPopuoView.h"
#include "application/view/ui/components/login/RegisterPopuoView.h"

namespace dorvane {

namespace {

// The display root holds the layer stack; scene backgrounds go between its base picture and it.
engine::DisplayObjectContainer* displayRoot() {
  auto app = GameConfig::getInstance().appView.lock();
  return app ? app->parent() : nullptr;
}

}  // namespace

LoginSceneManager::LoginSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  // A channel's return to login builds a new scene while the old one still shows.
  GameSignals::loginViewSignal.removeAll();
  signalConn_ = GameSignals::loginViewSignal.add([this](const Payload& p) { switchView(p); });
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{"loginsBg", "LoginUi"});
  loadTextureWhenAdded();
}

void LoginSceneManager::loadTextureComplete() {
  if (auto app = GameConfig::getInstance().appView.lock(); app && app->bgView) app->bgView->disposeBg();
  if (auto texture = GameConfig::getInstance().assetManager().getTexture(bgName_)) {
    bg_ = engine::Image::create(texture);
    StaticFunctionClass::adaptive(*bg_, 1);
    if (auto* root = displayRoot()) root->addChildAt(bg_, root->numChildren() > 0 ? 1 : 0);
  }
  GameSignals::loginViewSignal.dispatch(Payload::named("login_scenes_login_view"));
  GameSignals::startupSignal.dispatch();
  GameSignals::topViewSignal.dispatch(false);
}

void LoginSceneManager::switchView(const Payload& p) {
  const std::string name = p.name();
  if (name == "login_scenes_login_view") showView("LoginPopuoView");
  else if (name == "login_scenes_register_view") showView("RegisterPopuoView");
  else if (name == "login_scenes_init_view") showView("LoginInitPopuoView");
}

void LoginSceneManager::showView(const std::string& className) {
  delSprite();
  BottomManager::getInstance().showVisible(false);
  // The views keep the close function and never call it: the requests move the player on.
  std::weak_ptr<BaseMediator> self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  auto closeFun = [self] {
    if (auto scene = std::static_pointer_cast<LoginSceneManager>(self.lock())) scene->delSprite();
  };
  std::shared_ptr<BaseMediator> view;
  if (className == "LoginPopuoView") view = std::make_shared<LoginPopuoView>(closeFun);
  else if (className == "RegisterPopuoView") view = std::make_shared<RegisterPopuoView>(closeFun);
  else view = std::make_shared<LoginInitPopuoView>(closeFun);
  viewClass_ = className;
  baseSprite = view;
  addChild(view);
}

void LoginSceneManager::delPanel() {
  signalConn_.disconnect();
  if (bg_) {
    bg_->removeFromParent(true);
    bg_.reset();
  }
  // The login textures stay loaded: the way back to login is common and they are small.
}

}  // namespace dorvane
