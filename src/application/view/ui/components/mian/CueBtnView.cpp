/*
 * Wraps one named layout button in a sprite that can be scaled, badged and listened to as a unit.
 * The constructor fetches the button and the badge texture; either may be absent, and tishi and
 * hAlign allow for that. Touches on the button go to pressFeedback, while its own trigger is
 * dispatched again from the wrapper.
 */
#include "application/view/ui/components/mian/CueBtnView.h"

#include "engine/display/TouchEvent.h"
#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"

namespace dorvane {

std::shared_ptr<CueBtnView> CueBtnView::create(const std::string& layoutName) {
  return std::make_shared<CueBtnView>(layoutName);
}

CueBtnView::CueBtnView(const std::string& layoutName) {
  setName(layoutName);
  button_ = UIMediator::getInstance().instanceUIAs<TButton>(layoutName);
  if (button_) {
    button_->setPosition(0, 0);
    addChild(button_);
    // The layout position is for a button standing alone; inside the menu button it sits at the
    // origin, also after the layout has placed it on its first addition to the stage.
    placed_ = button_->addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
      placed_.disconnect();
      button_->setPosition(0, 0);
    });
    tap_ = button_->triggeredSignal.add([this] {
      engine::Event e(engine::Event::TRIGGERED);
      dispatchEvent(e);
    });
    press_ = button_->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { pressFeedback(e); });
  }
  auto texture = UIMediator::getInstance().getTexture("n_Image", "mainUi");
  if (texture) {
    badge_ = std::make_shared<ZoomImage>(texture);
    badge_->setVisible(false);
    addChild(badge_);
    hAlign();
  }
}

void CueBtnView::pressFeedback(engine::Event& e) {
  auto* touch = static_cast<engine::TouchEvent&>(e).getTouch(button_.get());
  if (!touch) return;
  float scale = 1;
  if (touch->phase == engine::TouchPhase::Began) {
    scale = kPressedScale;
  } else if (touch->phase == engine::TouchPhase::Moved) {
    // The point and the bounds are both in the button's own coordinates, so the test holds while
    // the wrapper is scaled.
    const engine::Point p = touch->getLocation(*button_);
    if (button_->getBounds(button_.get()).contains(p.x, p.y)) scale = kPressedScale;
  } else if (touch->phase != engine::TouchPhase::Ended) {
    // Other phases leave the current scale as it is.
    return;
  }
  setScaleX(scale);
  setScaleY(scale);
}

void CueBtnView::tishi(bool shown) {
  if (badge_) badge_->setVisible(shown);
}

void CueBtnView::hAlign(const std::string& alignment, float shift) {
  if (!badge_) return;
  // The pulse changes the badge's scale and with it the width; dividing gives the unscaled size,
  // so 36 wide at scale 1.2 counts as 30.
  const float bw = badge_->width() / badge_->scaleX();
  const float bh = badge_->height() / badge_->scaleY();
  const float w = button_ ? button_->width() : 0;
  // With w 140, bw 30 and no shift, cx is 15 for left, 70 for center and 125 for right; an unknown
  // word counts as left.
  float cx = bw / 2 + shift;
  if (alignment == "center") cx = w / 2 + shift;
  else if (alignment == "right") cx = w - bw / 2 + shift;
  badge_->setPosition(cx, bh / 2);
}

}  // namespace dorvane
