#include "application/view/AwardManager.h"

#include "application/event/GameSignals.h"
#include "application/view/ui/components/award/AwardMessagePopuoView.h"
#include "application/view/ui/components/award/AwardOnePopuoView.h"
#include "application/view/ui/components/award/AwardThreePopuoView.h"
#include "application/view/ui/components/award/AwardTwoPopuoView.h"

namespace dorvane {

AwardManager::AwardManager() {
  setName("AwardManager");
  request_ = GameSignals::AwardSignal.add([this](const std::shared_ptr<AwardObject>& a) { showAward(a); });
}

void AwardManager::showAward(const std::shared_ptr<AwardObject>& award) {
  delSprite();
  if (!award) return;
  // The popups keep the close function and do not call it: an ended popup stays, empty, until
  // the next award replaces it.
  auto close = [this] { delSprite(); };
  std::shared_ptr<AwardPopuoView> view;
  switch (award->type) {
    case 1: view = std::make_shared<AwardOnePopuoView>(award, close); break;
    case 2: view = std::make_shared<AwardTwoPopuoView>(award, close); break;
    case 3: view = std::make_shared<AwardThreePopuoView>(award, close); break;
    case 4: view = std::make_shared<AwardMessagePopuoView>(award, close); break;
    default: return;
  }
  awardtView_ = view;
  // A kind-2 award that finds nothing ends while it is being added, and its completion may
  // already have shown the next award here.
  addChild(view);
}

void AwardManager::delSprite() {
  if (awardtView_ && awardtView_->parent() == this) awardtView_->removeFromParent(true);
  awardtView_.reset();
}

}  // namespace dorvane
