#include "application/view/GuideManager.h"

#include "application/event/GameSignals.h"

namespace dorvane {

GuideManager::GuideManager() {
  setName("GuideManager");
  request_ = GameSignals::guideSignal.add([this](const Payload& p) { showGuide(p); });
}

void GuideManager::showGuide(const Payload& p) {
  engine::DisplayObjectPtr view;
  if (p.name() == "guide_view") {
    view = std::make_shared<engine::Sprite>();
    view->setName("guide_view_" + p.value("pointId").dump());
  }
  closeGuide();
  if (view) {
    guideView_ = view;
    addChild(view);
  }
}

void GuideManager::closeGuide() {
  if (guideView_) guideView_->removeFromParent(true);
  guideView_.reset();
}

}  // namespace dorvane
