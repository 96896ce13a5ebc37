/*
 * Answers promptSignal by picking a box class from the request's uitype, putting an optional mask
 * under it and handing the box a function that calls delSprite().
 */
#include "application/view/PromptManager.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/view/ApplicationMediator.h"
#include "application/view/ui/components/prompt/PromptOnePopuoView.h"
#include "application/view/ui/components/prompt/PromptPataCheckPopuoView.h"
#include "application/view/ui/components/prompt/PromptThreePopuoView.h"
#include "application/view/ui/components/prompt/PromptTwoPopuoView.h"

namespace dorvane {

PromptManager::PromptManager(std::weak_ptr<ApplicationMediator> app) : app_(std::move(app)) {
  setName("PromptManager");
  request_ = GameSignals::promptSignal.add([this](const std::shared_ptr<PromptObject>& r) { showPrompt(r); });
}

// The open box goes before the request is checked, so a null request or a uitype outside 1 to 4
// just clears the layer.
void PromptManager::showPrompt(const std::shared_ptr<PromptObject>& request) {
  if (promptView_) delSprite();
  if (!request) return;
  auto close = [this] { delSprite(); };
  engine::DisplayObjectPtr box;
  switch (request->uitype) {
    case 1: box = std::make_shared<PromptOnePopuoView>(request, close); break;
    case 2: box = std::make_shared<PromptTwoPopuoView>(request, close); break;
    case 3: box = std::make_shared<PromptThreePopuoView>(request, close); break;
    case 4: box = std::make_shared<PromptPataCheckPopuoView>(request, close); break;
    default: return;
  }
  if (!request->isBg) {
    const GameConfig& c = GameConfig::getInstance();
    mask_ = engine::Quad::create(static_cast<float>(c.stageFullWidth), static_cast<float>(c.stageFullHeight), 0x000000);
    mask_->setName("prompt_mask");
    mask_->setAlpha(0.5f);
    float y = 0;
    // Cancels the app's vertical offset in the app's own scaled units: y 60 at scale 2 gives -30.
    // Without the app the mask stays at 0, and so it does at scale 0, which would otherwise divide
    // by zero.
    if (auto app = app_.lock()) y = app->scaleX() != 0 ? -app->y() / app->scaleX() : 0;
    mask_->setPosition(0, y);
    addChild(mask_);
  }
  box->setName("prompt_box");
  promptView_ = box;
  addChild(box);
}

// Both members are dropped along with the children, so after a later request without a mask,
// mask() does not return the old one.
void PromptManager::delSprite() {
  if (!promptView_) return;
  removeChildren(0, -1, true);
  promptView_.reset();
  mask_.reset();
}

}  // namespace dorvane
