/*
 * Turns guideSignal into one dialogue on this layer: showGuide() builds the new view, clears the
 * old one through closeGuide(), then adds and opens the new.
 */
#include "application/view/GuideManager.h"

#include "application/event/GameSignals.h"
#include "application/view/ui/components/bright/GutGuideView.h"
#include "engine/data/Json.h"

namespace dorvane {

GuideManager::GuideManager() {
  setName("GuideManager");
  request_ = GameSignals::guideSignal.add([this](const Payload& p) { showGuide(p); });
}

void GuideManager::showGuide(const Payload& p) {
  std::shared_ptr<GutGuideView> view;
  if (p.name() == "guide_view") {
    view = std::make_shared<GutGuideView>(engine::readInt(p.plain(), "pointId"), [this] { closeGuide(); });
  }
  // A request with another name gets here with no view, so it only closes the open dialogue.
  closeGuide();
  if (view) {
    guideView_ = view;
    addChild(view);
    view->open();
  }
}

void GuideManager::closeGuide() {
  // The member is emptied before takeOff() runs, so a closeGuide() called back from the dialogue
  // finds nothing and returns.
  auto view = std::move(guideView_);
  guideView_.reset();
  if (!view) return;
  // A dialogue replaced or cleared before its end still gives the bottom bar back.
  if (auto gut = std::dynamic_pointer_cast<GutGuideView>(view)) gut->takeOff();
  view->removeFromParent(true);
}

}  // namespace dorvane
