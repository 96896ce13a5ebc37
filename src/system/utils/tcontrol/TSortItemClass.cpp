/*
 * Shows one item of the wheel and tells taps from drags. commitData swaps in the picture for the
 * row's present id, and the touch handler passes the began and ended phases on. Selection depends
 * on whether the list scrolled during the touch, the report to clickFun on how far the finger
 * moved.
 */
#include "system/utils/tcontrol/TSortItemClass.h"

#include <cmath>

#include "engine/display/TouchEvent.h"
#include "system/utils/tcontrol/TImage.h"

namespace dorvane {

namespace {

constexpr float kTapSlack = 5;

}  // namespace

TSortItemClass::TSortItemClass(float width, float height, ItemLookup lookup)
    : wwidth(width), hheight(height) {
  lookup_ = std::move(lookup);
  touchConn_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

TSortItemClass::~TSortItemClass() = default;

// A row without data gives 0, which matches no item as the picker's ids start at 1.
int TSortItemClass::id() const { return data().is_object() ? data().value("id", 0) : 0; }

void TSortItemClass::commitData() {
  // The list may give a row new data, so the former picture and cover come off first.
  if (item_) item_->removeFromParent();
  if (cover_) cover_->removeFromParent();
  item_ = lookup_ ? lookup_(id()) : nullptr;
  // Panels are not drawn in a row; the cover alone keeps it tappable.
  if (item_ && std::dynamic_pointer_cast<TImage>(item_)) addChild(item_);
  else item_ = nullptr;
  cover_ = engine::Quad::create(wwidth > 0 ? wwidth : 1, hheight > 0 ? hheight : 1, 0x000000);
  cover_->setAlpha(0.01f);
  // Added last, so that it lies over the picture.
  addChild(cover_);
}

void TSortItemClass::onTouch(engine::Event& e) {
  auto* touch = static_cast<engine::TouchEvent&>(e).getTouch(this);
  if (!touch) return;
  if (touch->phase == engine::TouchPhase::Began) touchBegan(touch->globalY);
  else if (touch->phase == engine::TouchPhase::Ended) touchEnded(touch->globalY);
}

void TSortItemClass::touchBegan(float stageY) {
  hasScrolled_ = false;
  startY_ = stageY;
}

void TSortItemClass::touchEnded(float stageY) {
  if (!hasScrolled_ && !isSelected()) setSelected(true);
  // A touch from 200 to 204 is reported, one to 206 is not; a row already selected reports again.
  if (clickFun && std::fabs(stageY - startY_) <= kTapSlack) clickFun(id(), stageY);
}

}  // namespace dorvane
