/*
 * Puts a button without a label on the parent it is given and turns each click into a request on
 * the debug signal. It knows nothing of the panel: DebugMediator hears the request, decides
 * whether to show or hide, and also places the button.
 */
#include "application/utils/debug/DebugCallBtn.h"

#include "application/event/GameSignals.h"
#include "application/event/StyleName.h"
#include "application/utils/debug/DebugConst.h"
#include "engine/display/Quad.h"

namespace dorvane {

DebugCallBtn::DebugCallBtn(engine::DisplayObjectContainer& parent) {
  btn_ = std::make_shared<engine::Button>();
  btn_->setName(StyleName::DEFAULT_BUTTON);
  btn_->setUpSkin(engine::Quad::create(kWidth, kHeight, 0x444444));
  btn_->setDownSkin(engine::Quad::create(kWidth, kHeight, 0x222222));
  btn_->setSize(kWidth, kHeight);
  btn_->setLabel("");
  parent.addChild(btn_);
  click_ = btn_->triggeredSignal.add(
      [] { GameSignals::dubugSignal.dispatch(Payload::named(DebugConst::SHOW_DEBUG_MAIN_UI)); });
}

DebugCallBtn::~DebugCallBtn() = default;

void DebugCallBtn::dispose() {
  // btn_ itself is kept, so btn() still returns the button after this.
  click_.disconnect();
  if (btn_) btn_->removeFromParent();
}

}  // namespace dorvane
