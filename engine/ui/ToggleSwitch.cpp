/*
 * Keeps a logical state and a thumb position that may differ for a while. Touches move the thumb
 * or flip the state, setSelected picks the end to go to, and the frame handler slides the thumb
 * there; every move passes through placeThumb, which also picks the visible label. Skin, text and
 * size changes end in layoutParts, which leaves a dragged or sliding thumb where it is and puts a
 * resting one at its end.
 */
#include "engine/ui/ToggleSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Quad.h"
#include "engine/time/Time.h"
#include "engine/ui/TouchClaim.h"

namespace engine {

namespace {
// A touch must move farther than this, in the switch's own coordinates, to be a drag; up to it, it
// is still a tap.
constexpr float kDragDistance = 6.0f;
constexpr float kSlideSeconds = 0.15f;

// A track's size as given, before the switch stretches it.
Point naturalSize(const DisplayObject& skin) {
  // The bounds are in the skin's own space, so its scale is applied by hand; a skin 80 wide at
  // scaleX -0.5 counts as 40.
  Rectangle b = skin.getBounds(&skin);
  return {b.width * std::abs(skin.scaleX()), b.height * std::abs(skin.scaleY())};
}
}  // namespace

ToggleSwitch::ToggleSwitch()
    : thumb_(Button::create()), onLabel_(TextField::create(0, 0, "ON")), offLabel_(TextField::create(0, 0, "OFF")) {
  onLabel_->setTouchable(false);
  offLabel_->setTouchable(false);
  onLabel_->setWordWrap(false);
  offLabel_->setWordWrap(false);
  thumb_->setUpSkin(Quad::create(32, 32, 0xffffff));
  setOffTrackSkin(Quad::create(80, 32, 0x808080));
  setOnTrackSkin(Quad::create(80, 32, 0x3070d0));
  addChild(onLabel_);
  addChild(offLabel_);
  addChild(thumb_);
  setFillsTouchArea(true);
  touchConn_ = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(e); });
  claimConn_ = addEventListener(TouchClaim::EVENT, [this](Event& e) { onClaim(e); });
  // New thumb skins change how far the thumb travels.
  thumbConn_ = thumb_->resizeSignal.add([this] {
    measure();
    layoutParts();
  });
  measure();
  layoutParts();
}

void ToggleSwitch::setOnTrackSkin(DisplayObjectPtr skin) {
  if (onTrack_ == shownTrack_ && shownTrack_) {
    removeChild(shownTrack_);
    shownTrack_ = nullptr;
  }
  onTrack_ = std::move(skin);
  if (onTrack_) trackSize_ = naturalSize(*onTrack_);
  measure();
  refreshTrack();
}

void ToggleSwitch::setOffTrackSkin(DisplayObjectPtr skin) {
  if (offTrack_ == shownTrack_ && shownTrack_) {
    removeChild(shownTrack_);
    shownTrack_ = nullptr;
  }
  offTrack_ = std::move(skin);
  // The off track sets the size only while there is no on track; with both given, the on track's
  // size rules.
  if (offTrack_ && !onTrack_) trackSize_ = naturalSize(*offTrack_);
  measure();
  refreshTrack();
}

void ToggleSwitch::setOnText(const std::string& text) {
  onLabel_->setText(text);
  layoutParts();
}

void ToggleSwitch::setOffText(const std::string& text) {
  offLabel_->setText(text);
  layoutParts();
}

void ToggleSwitch::setLabelFormat(const TextFormat& f) {
  for (auto* l : {onLabel_.get(), offLabel_.get()}) {
    l->setFontName(f.font);
    l->setFontSize(f.size);
    l->setColor(f.color);
    l->setBold(f.bold);
    l->setUnderline(f.underline);
  }
  layoutParts();
}

// The state changes and listeners hear of it at once, even when the thumb has yet to slide. A call
// with the present state still moves the thumb, which is how a drag that ends on its starting side
// gets back to its end.
void ToggleSwitch::setSelected(bool on, bool animate) {
  const bool changed = on != selected_;
  selected_ = on;
  target_ = on ? travel() : 0;
  // The slide needs frame events, so off the stage, or when already within 0.01 of the end, the
  // thumb is simply placed.
  if (animate && stage() && std::abs(target_ - thumbX_) > 0.01f) {
    if (!frameConn_.connected()) frameConn_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { onFrame(); });
  } else {
    frameConn_.disconnect();
    placeThumb(target_);
  }
  refreshTrack();
  if (changed) {
    changeSignal.dispatch(selected_);
    dispatchEventWith(Event::CHANGE);
  }
}

// The largest thumb x: a control 80 wide with a thumb 32 wide gives 48, and a thumb wider than the
// control gives 0.
float ToggleSwitch::travel() const { return std::max(0.0f, controlWidth() - thumb_->controlWidth()); }

void ToggleSwitch::placeThumb(float x) {
  // Clamping here lets callers pass raw drag positions. With a travel of 48 the labels swap once x
  // is above 24.
  thumbX_ = std::clamp(x, 0.0f, travel());
  thumb_->setPosition(thumbX_, (controlHeight() - thumb_->controlHeight()) / 2);
  // While the thumb is dragged the texts follow its side, not the state.
  const bool onSide = travel() > 0 ? thumbX_ > travel() / 2 : selected_;
  onLabel_->setVisible(onSide);
  offLabel_->setVisible(!onSide);
}

void ToggleSwitch::refreshTrack() {
  // Either track stands in for the other when one is absent; with neither, nothing is shown.
  DisplayObjectPtr want = selected_ && onTrack_ ? onTrack_ : (offTrack_ ? offTrack_ : onTrack_);
  if (want != shownTrack_) {
    if (shownTrack_ && shownTrack_->parent() == this) removeChild(shownTrack_);
    shownTrack_ = want;
    if (shownTrack_) addChildAt(shownTrack_, 0);
  }
  layoutParts();
}

void ToggleSwitch::measure() {
  setMeasuredSize(std::max(trackSize_.x, thumb_->controlWidth()), std::max(trackSize_.y, thumb_->controlHeight()));
}

void ToggleSwitch::layoutParts() {
  const float w = controlWidth(), h = controlHeight();
  if (shownTrack_) {
    shownTrack_->setPosition(0, 0);
    Rectangle own = shownTrack_->getBounds(shownTrack_.get());
    if (own.width > 0 && w > 0) shownTrack_->setWidth(w);
    if (own.height > 0 && h > 0) shownTrack_->setHeight(h);
  }
  const float tw = thumb_->controlWidth();
  const float room = std::max(0.0f, w - tw);
  // Each label fills the space the thumb leaves free at that end: at 80 wide with a thumb of 32,
  // the on text spans 0 to 48 and the off text 32 to 80.
  onLabel_->setPosition(0, 0);
  onLabel_->setWidth(room);
  onLabel_->setHeight(h);
  offLabel_->setPosition(tw, 0);
  offLabel_->setWidth(room);
  offLabel_->setHeight(h);
  // At rest the travel may have changed with the size, so the thumb is put at its end again;
  // during a slide or drag its position is kept and only clamped.
  if (!frameConn_.connected() && !dragging_) target_ = selected_ ? travel() : 0, placeThumb(target_);
  else placeThumb(thumbX_);
}

// Follows one touch from Began to Ended and skips all others meanwhile. A claimed touch keeps its
// id until it ends, so its later moves and its end are recognised and change nothing.
void ToggleSwitch::onTouch(Event& e) {
  auto* te = dynamic_cast<TouchEvent*>(&e);
  if (!te) return;
  if (touchId_ < 0) {
    const Touch* t = te->getTouch(this, TouchPhase::Began);
    if (!t) return;
    touchId_ = t->id;
    dragging_ = false;
    claimed_ = false;
    touchStartX_ = t->getLocation(*this).x;
    thumbStartX_ = thumbX_;
    return;
  }
  for (const Touch& t : te->touches()) {
    if (t.id != touchId_) continue;
    const float x = t.getLocation(*this).x;
    if (t.phase == TouchPhase::Moved) {
      if (claimed_) return;
      if (!dragging_ && std::abs(x - touchStartX_) > kDragDistance) {
        dragging_ = true;
        frameConn_.disconnect();
        // The drag is measured from here, not from the first contact, so the thumb does not jump:
        // pressed at 10 and dragging from 17, a move to 20 shifts it by 3.
        touchStartX_ = x;
        thumbStartX_ = thumbX_;
        TouchClaim::dispatch(*this, t);
      }
      if (dragging_) placeThumb(thumbStartX_ + (x - touchStartX_));
    } else if (t.phase == TouchPhase::Ended) {
      touchId_ = -1;
      // Held: change listeners may drop this switch's last owner.
      auto self = weak_from_this().lock();
      if (dragging_) {
        dragging_ = false;
        const bool on = travel() > 0 ? thumbX_ > travel() / 2 : selected_;
        // Dropped at 10 of 48 while off, the state stays off: the thumb slides back to 0 and no
        // change is signalled.
        setSelected(on, true);
      } else if (!claimed_) {
        setSelected(!selected_, true);
      }
      claimed_ = false;
    }
    return;
  }
}

void ToggleSwitch::onClaim(Event& e) {
  const TouchClaim* c = e.dataAs<TouchClaim>();
  // The switch's own claim travels through it too and must not cancel the drag that sent it.
  if (!c || c->claimer == this || c->touchId != touchId_ || touchId_ < 0) return;
  claimed_ = true;
  dragging_ = false;
  placeThumb(selected_ ? travel() : 0);
}

void ToggleSwitch::onFrame() {
  // Constant speed: a travel of 48 over 0.15 gives 320 per second, so a delta of 0.016 moves the
  // thumb 5.12. Without travel, 1 stands in to keep the step above zero.
  const float step = (travel() > 0 ? travel() : 1.0f) / kSlideSeconds * static_cast<float>(Time::getInstance().delta());
  const float d = target_ - thumbX_;
  // The last partial step lands exactly on the target, where a full one would overshoot and swing
  // back.
  if (std::abs(d) <= step + 1e-3f) {
    frameConn_.disconnect();
    placeThumb(target_);
    return;
  }
  placeThumb(thumbX_ + (d > 0 ? step : -step));
}

void ToggleSwitch::sizeChanged() { layoutParts(); }

// Drops any touch and slide in progress and puts the thumb at the end for the current state, with
// no change signalled.
void ToggleSwitch::leftStage() {
  touchId_ = -1;
  dragging_ = false;
  claimed_ = false;
  frameConn_.disconnect();
  placeThumb(selected_ ? travel() : 0);
}

}  // namespace engine
