#include "application/view/AppBgManager.h"

#include "application/model/BgTextureProxy.h"
#include "application/utils/StaticFunctionClass.h"

namespace dorvane {

AppBgManager::AppBgManager() {
  setName("AppBgManager");
  StaticFunctionClass::adaptive(*this, 1);
}

void AppBgManager::initView(const std::string& name) {
  if (picture_ && name == bgName_) return;
  disposeBg();
  auto texture = BgTextureProxy::getInstance().getBgTexture(name);
  if (!texture) return;
  picture_ = engine::Image::create(texture);
  // Opaque and untouchable: nothing is drawn under it and touches pass to the scenes.
  picture_->setBlendMode(engine::BlendMode::None);
  picture_->setTouchable(false);
  addChild(picture_);
  bgName_ = name;
}

void AppBgManager::disposeBg() {
  if (!picture_) return;
  picture_->removeFromParent(true);
  picture_.reset();
  bgName_.clear();
}

}  // namespace dorvane
