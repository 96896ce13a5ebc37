/*
 * Gives the settings overlays their shared frames and their way out. shrinkAway runs the shrinking
 * effect first and removes the view when it ends, through the settings scene when that is the
 * parent, otherwise by the view's own delPanel. clearPanel gives the bottom bar its touches back.
 */
#include "application/view/ui/components/setting/SettingOverlayView.h"

#include "application/utils/effect/MaxOrMin.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/setting/SettingSceneManager.h"

namespace dorvane {

SettingOverlayView::SettingOverlayView(std::string name, std::weak_ptr<BaseMediator> host,
                                       std::optional<Payload> data, std::string screen)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), std::move(screen), nullptr) {}

void SettingOverlayView::showFrames(std::initializer_list<Frame> frames) {
  for (const Frame& f : frames)
    if (auto frame = ui_.needPart<engine::DisplayObject>(f.name)) {
      // A layout frame takes its layout place when it reaches the stage; this place comes after.
      addChild(frame);
      frame->setPosition(f.x, f.y);
      frame->setWidth(f.w);
      frame->setHeight(f.h);
    }
}

void SettingOverlayView::shrinkAway() {
  if (closing_ || closed_) return;
  // Set before the effect starts, so a second tap during the shrinking returns above.
  closing_ = true;
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  MaxOrMin::startMin(shared_from_this(), [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The scene also drops its shade and forgets the overlay, which delPanel on the view alone
    // would not do.
    if (auto scene = std::dynamic_pointer_cast<SettingSceneManager>(self->parentView.lock())) scene->delShowView();
    else self->delPanel();
  });
}

void SettingOverlayView::clearPanel() { BottomManager::getInstance().setTouchable(true); }

}  // namespace dorvane
