/*
 * Switches between the server list and role creation by payload name. Being added makes the scene
 * dispatch the list's name on areaViewSignal, which its own switchView hears; that notes the
 * payload, adds the textures and starts the load, and loadTextureComplete then swaps the views.
 * Later switches come in by the same signal. The backdrop hangs on the parent of the app view, not
 * on the scene, so it has to be put up and taken down separately.
 */
#include "application/view/ui/components/area/SelectAreaSceneManager.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/TutorialProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/asset/BasisAssetsManager.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/area/AreaListPopuoView.h"
#include "application/view/ui/components/role/RolePopuoView.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

engine::DisplayObjectContainer* displayRoot() {
  auto app = GameConfig::getInstance().appView.lock();
  return app ? app->parent() : nullptr;
}

// The design size the dimming quad covers before it is scaled to the device.
constexpr float kDesignW = 768, kDesignH = 1024;

}  // namespace

SelectAreaSceneManager::SelectAreaSceneManager(std::string name, std::weak_ptr<BaseMediator> host,
                                               std::optional<Payload> data)
    : BaseMediator(std::move(name), std::move(host), std::move(data)) {
  // Connected before the scene can be added, or it would miss the name it dispatches itself.
  signalConn_ = GameSignals::areaViewSignal.add([this](const Payload& p) { switchView(p); });
  loadIDArr = std::make_shared<GameAssetManager::TextureList>();
  addedConn_ = addEventListener(engine::Event::ADDED, [this](engine::Event& e) {
    if (e.target() != this) return;
    addedConn_.disconnect();
    GameSignals::areaViewSignal.dispatch(Payload::named("area_scenes_list_view"));
  });
}

void SelectAreaSceneManager::switchView(const Payload& p) {
  // Only the last payload is kept: when a second name arrives before the load is done, that name
  // decides what is shown.
  sobj_ = p;
  const std::string name = p.name();
  if (name == "area_scenes_list_view") {
    addTexture("loginsBg");
    addTexture("areaUi");
  } else if (name == "role_scenes_list_view") {
    addTexture("roleUi");
  }
  // A name without textures of its own, such as role_scenes_close, goes through the load too,
  // because the change itself happens in loadTextureComplete.
  loadTexture();
}

void SelectAreaSceneManager::addTexture(const std::string& name) {
  // Names stay in the group without duplicates: list, role and list again leave loginsBg, areaUi
  // and roleUi.
  if (std::find(loadIDArr->begin(), loadIDArr->end(), name) == loadIDArr->end()) loadIDArr->push_back(name);
}

void SelectAreaSceneManager::loadTextureComplete() {
  const std::string name = sobj_ ? sobj_->name() : "";
  if (name == "area_scenes_list_view") {
    putUpBackground();
    delSprite();
    clearBgLayer();
    BottomManager::getInstance().showVisible(false);
    showView("AreaListPopuoView");
    MaxOrMin::startMax(baseSprite);
  } else if (name == "role_scenes_list_view") {
    delSprite();
    takeDownBackground();
    clearBgLayer("loginBg");
    BottomManager::getInstance().showVisible(false);
    showView("RolePopuoView");
  } else if (name == "role_scenes_close") {
    putUpBackground();
    delSprite();
    viewClass_.clear();
    clearBgLayer();
  }
  // Runs for every name, also for one that matched no branch above.
  GameSignals::startupSignal.dispatch();
  // A tutorial step left running in an earlier account must not carry into this one.
  TutorialProxy::getInstance().isRun = false;
  TutorialProxy::getInstance().isSend = false;
  GameConfig::getInstance().isLoadEnd = true;
}

void SelectAreaSceneManager::showView(const std::string& className) {
  // The views keep the close function and never call it: the requests and the role view's return
  // button move the player on.
  std::weak_ptr<BaseMediator> self = std::static_pointer_cast<BaseMediator>(shared_from_this());
  // The scene holds the view in baseSprite, so a strong pointer back to the scene in closeFun
  // would keep both alive.
  auto closeFun = [self] {
    if (auto scene = self.lock()) scene->delSprite();
  };
  std::shared_ptr<BaseMediator> view;
  if (className == "RolePopuoView") view = std::make_shared<RolePopuoView>(closeFun);
  else view = std::make_shared<AreaListPopuoView>(closeFun);
  viewClass_ = className;
  baseSprite = view;
  addChild(view);
}

void SelectAreaSceneManager::putUpBackground() {
  if (bg_) return;
  auto* root = displayRoot();
  auto texture = GameConfig::getInstance().assetManager().getTexture(bgName_);
  // Nothing has been created yet, so bg_ stays empty and the next call tries again.
  if (!root || !texture) return;
  bg_ = engine::Image::create(texture);
  StaticFunctionClass::adaptive(*bg_, 1);
  dim_ = engine::Quad::create(kDesignW, kDesignH, 0x000000);
  dim_->setAlpha(0.5f);
  StaticFunctionClass::adaptive(*dim_, 1);
  // The minimum keeps the index valid when there are few children: an empty root gets bg_ at 0 and
  // dim_ at 1, a root with children gets them at 1 and 2.
  root->addChildAt(bg_, std::min(1, root->numChildren()));
  root->addChildAt(dim_, std::min(2, root->numChildren()));
}

void SelectAreaSceneManager::takeDownBackground() {
  if (bg_) bg_->removeFromParent(true);
  if (dim_) dim_->removeFromParent(true);
  bg_.reset();
  dim_.reset();
}

void SelectAreaSceneManager::clearBgLayer(const std::string& show) {
  auto app = GameConfig::getInstance().appView.lock();
  if (!app || !app->bgView) return;
  if (show.empty()) app->bgView->disposeBg();
  else app->bgView->initView(show);
}

void SelectAreaSceneManager::delPanel() {
  // Comes before removeUiTexture, because bg_ draws with a texture named in the group.
  takeDownBackground();
  signalConn_.disconnect();
  addedConn_.disconnect();
  removeUiTexture();
}

}  // namespace dorvane
