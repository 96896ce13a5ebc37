#include "application/view/ui/components/loading/LoadingPopuoView.h"

#include "application/event/GameSignals.h"

namespace dorvane {

std::shared_ptr<LoadingPopuoView> LoadingPopuoView::create() { return std::make_shared<LoadingPopuoView>(); }

LoadingPopuoView::LoadingPopuoView() {
  setName("LoadingPopuoView");
  setTouchable(false);
  startup_ = GameSignals::startupSignal.addOnce([this] {
    auto self = shared_from_this();  // the parent may hold the last reference
    removeFromParent();
  });
}

}  // namespace dorvane
