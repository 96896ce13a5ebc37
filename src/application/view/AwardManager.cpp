#include "application/view/AwardManager.h"

#include "application/event/GameSignals.h"

namespace dorvane {

AwardManager::AwardManager() {
  setName("AwardManager");
  request_ = GameSignals::AwardSignal.add([this](const std::shared_ptr<AwardObject>& a) { showAward(a); });
}

void AwardManager::showAward(const std::shared_ptr<AwardObject>& award) {
  delSprite();
  if (!award) return;
  const char* names[] = {"AwardOnePopuoView", "AwardTwoPopuoView", "AwardThreePopuoView", "AwardMessagePopuoView"};
  if (award->type < 1 || award->type > 4) return;
  auto view = std::make_shared<engine::Sprite>();
  view->setName(names[award->type - 1]);
  awardtView_ = view;
  addChild(view);
}

void AwardManager::delSprite() {
  if (awardtView_ && awardtView_->parent() == this) awardtView_->removeFromParent(true);
  awardtView_.reset();
}

}  // namespace dorvane
