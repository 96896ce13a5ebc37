/*
 * Shows one of up to four skins and a label on an inner face, and turns touches into release and
 * trigger signals. The tracker's callbacks update pressed_, hovering_ and the state; setState
 * passes a change to refreshFace, which swaps the skin, sets scale and alpha and ends in
 * layoutFace. Setters that can alter the measured size call measure before the face is laid out.
 * Scale and alpha go on the face, so the button's own are left alone.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The size a skin has in its parent's space, without rotation.
Point naturalSize(const DisplayObjectPtr& skin) {
  if (!skin) return {};
  Rectangle b = skin->getBounds(skin.get());
  return {b.width * std::abs(skin->scaleX()), b.height * std::abs(skin->scaleY())};
}

void stretch(DisplayObject& skin, float w, float h) {
  if (w <= 0 || h <= 0) return;
  Rectangle own = skin.getBounds(&skin);
  if (own.width > 0) skin.setWidth(w);
  if (own.height > 0) skin.setHeight(h);
}

}  // namespace

Button::Button()
    : face_(Sprite::create()),
      label_(TextField::create(0, 0)),
      tracker_(*this) {
  tracker_.onBegan = [this](const Touch&) {
    if (!enabled_) return;
    pressed_ = true;
    setState(ButtonState::Down);
  };
  // Sliding off shows the up face but keeps pressed_, so sliding back shows the down face again.
  tracker_.onMoved = [this](const Touch&, bool over) {
    if (!enabled_ || !pressed_) return;
    setState(over ? ButtonState::Down : ButtonState::Up);
  };
  // The state settles before the listeners run, so they find the button no longer pressed.
  // releaseSignal also goes out for a release that was no tap; the trigger follows it and needs
  // one.
  tracker_.onEnded = [this](const Touch&, bool, bool tap) {
    if (!enabled_) return;
    pressed_ = false;
    setState(hovering_ ? ButtonState::Hover : ButtonState::Up);
    releaseSignal.dispatch();
    if (tap) trigger();
  };
  tracker_.onCancelled = [this] {
    if (!enabled_) return;
    pressed_ = false;
    setState(ButtonState::Up);
  };
  tracker_.onHover = [this](bool over) {
    // Recorded even while pressed or disabled, since the end of a press picks Hover or Up from it.
    hovering_ = over;
    if (enabled_ && !pressed_) setState(over ? ButtonState::Hover : ButtonState::Up);
  };
  label_->setWordWrap(false);
  label_->setVisible(false);
  DisplayObjectContainer::addChild(face_);
  face_->addChild(label_);
  setFillsTouchArea(true);
}

Button::~Button() = default;

void Button::setSkin(DisplayObjectPtr& slot, DisplayObjectPtr skin) {
  // Also keeps an up skin that has been stretched since from being measured anew at its stretched
  // size.
  if (slot == skin) return;
  slot = std::move(skin);
  // The button measures itself by the up skin as it was given: stretching it later must not
  // change what it measures.
  if (&slot == &upSkin_) upSkinSize_ = naturalSize(upSkin_);
  measure();
  refreshFace();
}

void Button::setUpSkin(DisplayObjectPtr skin) { setSkin(upSkin_, std::move(skin)); }
void Button::setDownSkin(DisplayObjectPtr skin) { setSkin(downSkin_, std::move(skin)); }
void Button::setHoverSkin(DisplayObjectPtr skin) { setSkin(hoverSkin_, std::move(skin)); }
void Button::setDisabledSkin(DisplayObjectPtr skin) { setSkin(disabledSkin_, std::move(skin)); }

const std::string& Button::label() const { return label_->text(); }

void Button::setLabel(const std::string& text) {
  label_->setText(text);
  label_->setVisible(!text.empty());
  measure();
  layoutFace();
}

TextFormat Button::labelFormat() const {
  TextFormat f;
  f.font = label_->fontName();
  f.size = label_->fontSize();
  f.color = label_->color();
  f.bold = label_->bold();
  f.underline = label_->underline();
  return f;
}

void Button::setLabelFormat(const TextFormat& f) {
  label_->setFontName(f.font);
  label_->setFontSize(f.size);
  label_->setColor(f.color);
  label_->setBold(f.bold);
  label_->setUnderline(f.underline);
  measure();
  layoutFace();
}

void Button::setFontName(const std::string& font) {
  label_->setFontName(font);
  measure();
  layoutFace();
}

void Button::setFontSize(int size) {
  label_->setFontSize(size);
  measure();
  layoutFace();
}

void Button::setFontColor(std::uint32_t color) { label_->setColor(color); }

void Button::setBold(bool bold) {
  label_->setBold(bold);
  measure();
  layoutFace();
}

void Button::setLabelHAlign(HAlign a) { label_->setHAlign(a); }
void Button::setLabelVAlign(VAlign a) { label_->setVAlign(a); }

void Button::setPadding(float p) {
  padding_ = std::max(0.0f, p);
  measure();
  layoutFace();
}

void Button::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Left set, a press begun before disabling would still count as held once the button is enabled
  // again, and hover changes would not show.
  pressed_ = false;
  tracker_.reset();
  setState(enabled ? ButtonState::Up : ButtonState::Disabled);
}

void Button::setPressScale(float s) {
  pressScale_ = std::clamp(s, 0.1f, 1.0f);
  refreshFace();
}

DisplayObject* Button::hitTest(Point local) {
  // Answers for the whole button, so that a touch on the label or a skin goes to the button and
  // not to the child.
  return Control::hitTest(local) ? this : nullptr;
}

void Button::trigger() {
  triggeredSignal.dispatch();
  dispatchEventWith(Event::TRIGGERED);
}

DisplayObjectPtr Button::skinFor(ButtonState s) const {
  switch (s) {
    case ButtonState::Down:
      if (downSkin_) return downSkin_;
      break;
    case ButtonState::Hover:
      if (hoverSkin_) return hoverSkin_;
      break;
    case ButtonState::Disabled:
      if (disabledSkin_) return disabledSkin_;
      break;
    case ButtonState::Up:
      break;
  }
  return upSkin_;
}

void Button::setState(ButtonState s) {
  if (state_ == s) return;
  state_ = s;
  refreshFace();
}

void Button::refreshFace() {
  DisplayObjectPtr skin = skinFor(state_);
  if (skin != shownSkin_) {
    if (shownSkin_ && shownSkin_->parent() == face_.get()) face_->removeChild(shownSkin_);
    shownSkin_ = skin;
    // Index 0 puts the skin beneath the label.
    if (shownSkin_) face_->addChildAt(shownSkin_, 0);
  }
  // Without a skin of its own a state still shows: a pressed face shrinks, a disabled one fades.
  const bool shrink = state_ == ButtonState::Down && skin == skinFor(ButtonState::Up) && !downSkin_;
  face_->setScale(shrink ? pressScale_ : 1.0f);
  face_->setAlpha(state_ == ButtonState::Disabled && !disabledSkin_ ? 0.5f : 1.0f);
  layoutFace();
}

void Button::measure() {
  // The up skin wins over the label. Without one, text of 60 by 20 with a padding of 8 measures 76
  // by 36; with neither, the measured size is 0 by 0.
  float w = 0, h = 0;
  if (upSkin_) {
    w = upSkinSize_.x;
    h = upSkinSize_.y;
  } else if (!label_->text().empty()) {
    Rectangle tb = label_->textBounds();
    w = tb.width + 2 * padding_;
    h = tb.height + 2 * padding_;
  }
  setMeasuredSize(w, h);
}

void Button::layoutFace() {
  const float w = controlWidth(), h = controlHeight();
  if (shownSkin_) {
    shownSkin_->setPosition(0, 0);
    stretch(*shownSkin_, w, h);
  }
  label_->setPosition(padding_, padding_);
  // Padding can exceed the button: 10 wide with 8 on each side would give -6, which is held at 0.
  label_->setWidth(std::max(0.0f, w - 2 * padding_));
  label_->setHeight(std::max(0.0f, h - 2 * padding_));
  // Pivot and position share the centre, so the face fills the button at scale 1, and a press
  // scale of 0.9 on a width of 100 leaves 5 free on each side.
  face_->setPivotX(w / 2);
  face_->setPivotY(h / 2);
  face_->setPosition(w / 2, h / 2);
}

void Button::sizeChanged() { layoutFace(); }

void Button::leftStage() {
  // A press cannot outlive the stage: the touch that made it will not reach us any more.
  pressed_ = false;
  hovering_ = false;
  tracker_.reset();
  if (enabled_) setState(ButtonState::Up);
}

}  // namespace engine
