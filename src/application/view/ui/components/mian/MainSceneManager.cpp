/*
 * Assembles the main hall once its textures are in and runs its chat window until the hall closes.
 * The constructor listens for view requests and names the first texture group; loadTextureComplete
 * then stacks the views, placing the upper ones from one another's height. A chat request passes
 * through switchView and openChat, waits for its textures and ends in showChat. delPanel takes
 * down the views, the chat, the effect clock and the signal, and releases the textures last.
 */
#include "application/view/ui/components/mian/MainSceneManager.h"

#include <algorithm>
#include <sstream>

#include "application/GameConfig.h"
#include "application/RegisterClass.h"
#include "application/event/GameSignals.h"
#include "application/model/ParticleTextureProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/EmptyScreenHost.h"
#include "application/view/ui/components/chat/ChatPopuoView.h"
#include "application/view/ui/components/mian/ActivityManager.h"
#include "engine/anim/Juggler.h"
#include "engine/display/Sprite.h"
#include "engine/particles/ParticleClock.h"

namespace dorvane {

MainSceneManager::MainSceneManager(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  signalConn_ = GameSignals::mainViewSignal.add([this](const Payload& p) { switchView(p); });
  loadIDArr = std::make_shared<GameAssetManager::TextureList>(GameAssetManager::TextureList{"mainUi"});
  loadTextureWhenAdded();
}

void MainSceneManager::loadTextureComplete() {
  if (auto app = GameConfig::getInstance().appView.lock(); app && app->bgView) app->bgView->initView(bgName_);
  // Built first, so that the effect lies behind the views added after it.
  buildEffect();

  userInfoView_ = std::make_shared<UserInfoView>();
  addChild(userInfoView_);
  StaticFunctionClass::adaptive(*userInfoView_, 2);

  auto banner = ActivityManager::shared();
  addChild(banner);
  const double f = StaticFunctionClass::adaptive(*banner, 2);
  banner->setY(userInfoView_->y() + userInfoView_->height());

  centreUpMenuView_ = std::make_shared<CentreUpMenuView>();
  addChild(centreUpMenuView_);
  StaticFunctionClass::adaptive(*centreUpMenuView_, 2);
  // lenH and the gap of 10 are unscaled, so both are multiplied by f: with lenH 200 and f 1.25 the
  // menu starts 262.5 below the banner's top.
  centreUpMenuView_->setY(banner->y() + static_cast<float>(banner->lenH() * f + 10 * f));

  auto& bottom = BottomManager::getInstance();
  bottom.showVisible(true);
  bottom.setBtnName("scenes_main_view");
  bottom.initData();
  centreDownMenuView_ = std::make_shared<CentreDownMenuView>();
  addChild(centreDownMenuView_);
  StaticFunctionClass::adaptive(*centreDownMenuView_, 2);
  // The lower menu is set level with the bottom bar, so the bar is prepared first.
  centreDownMenuView_->setY(bottom.y());
}

void MainSceneManager::buildEffect() {
  effectView_ = engine::Sprite::create();
  addChild(effectView_);
  auto found = ParticleTextureProxy::getInstance().getTextureObj("zhuyfeiwu");
  // Without the texture or its description the hall goes on with an empty effectView_, and
  // particle_ and effectClock_ stay null.
  if (!found || !found->texture || !found->xml) return;
  // fromXml is given text, so the parsed document is printed back into a string.
  std::ostringstream text;
  found->xml->document().print(text);
  particle_ = engine::ParticleSystem::fromXml(text.str(), found->texture);
  if (!particle_) return;
  particle_->start();
  particle_->setTouchable(false);
  effectClock_ = std::make_shared<engine::ParticleClock>(particle_);
  // The juggler gets the clock, and the same pointer is kept so that delPanel can take it off
  // again.
  engine::Juggler::getInstance().add(effectClock_);
  effectView_->addChildAt(particle_, 0);
  particle_->setY(300);
}

void MainSceneManager::switchView(const Payload& p) {
  if (p.name() == "chat_view") openChat();
}

void MainSceneManager::openChat() {
  // The panel's textures are loaded before it is built; the name also makes the hall release
  // them when it closes.
  if (std::find(loadIDArr->begin(), loadIDArr->end(), "chatUi") == loadIDArr->end()) loadIDArr->push_back("chatUi");
  // The load may finish after the hall is gone; with a weak pointer the callback then does
  // nothing, and it does not keep the hall alive.
  std::weak_ptr<MainSceneManager> weak = std::static_pointer_cast<MainSceneManager>(shared_from_this());
  GameConfig::getInstance().assetManager().registerUiTexture(loadIDArr, [weak] {
    if (auto self = weak.lock()) self->showChat();
  });
}

void MainSceneManager::showChat() {
  // The first window, real or empty host, is kept until the hall closes, so later requests reuse
  // it.
  if (!chatView_) chatView_ = chatWindow();
  addChild(chatView_);  // re-adding brings the one window to the top
  ++chatOpens_;
  if (auto chat = std::dynamic_pointer_cast<ChatPopuoView>(chatView_)) chat->openChat();
}

BaseMediatorPtr MainSceneManager::chatWindow() {
  // The chat window is a registered class once built; until then an empty host of its name.
  static constexpr const char* kChat = "application.view.ui.components.chat.ChatPopuoView";
  auto self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  // build may return null; the empty host is then used as well.
  if (RegisterClass& classes = RegisterClass::getInstance(); classes.has(kChat))
    if (auto view = classes.build(kChat, mediatorName, self)) return view;
  return std::make_shared<EmptyScreenHost>(kChat, false, mediatorName, self, std::nullopt);
}

void MainSceneManager::delPanel() {
  // The views are null when the hall closes before its textures have loaded.
  if (userInfoView_) userInfoView_->delPanel();
  if (centreUpMenuView_) centreUpMenuView_->delPanel();
  if (centreDownMenuView_) centreDownMenuView_->delPanel();
  // The banner outlives the hall and keeps scrolling; it is only taken off.
  if (auto banner = ActivityManager::shared(); banner->parent() == this) removeChild(banner.get());
  if (chatView_) {
    chatView_->delPanel();
    chatView_.reset();
  }
  if (effectClock_) {
    engine::Juggler::getInstance().remove(effectClock_);
    effectClock_.reset();
  }
  if (particle_) particle_->stop(true);
  signalConn_.disconnect();
  // Last, once the views are closed; after a chat request the group also holds chatUi.
  removeUiTexture();
}

}  // namespace dorvane
