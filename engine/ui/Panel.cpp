/*
 * Fits a background skin and a clip rectangle to the panel's explicit size. sizeChanged does both,
 * and setClipContent goes through it so that a new flag takes effect at once; a new skin needs
 * just the background fitted.
 */
#include "engine/ui/Panel.h"

namespace engine {

Panel::Panel(float width, float height) { setSize(width, height); }

void Panel::setBackgroundSkin(DisplayObjectPtr skin) {
  if (background_ == skin) return;
  if (background_ && background_->parent() == this) removeChild(background_);
  background_ = std::move(skin);
  if (background_) addChildAt(background_, 0);
  layoutBackground();
}

void Panel::setClipContent(bool clip) {
  clip_ = clip;
  sizeChanged();
}

Rectangle Panel::getBounds(const DisplayObject* targetSpace) const {
  if (hasExplicitWidth() && hasExplicitHeight()) return Control::getBounds(targetSpace);
  return Sprite::getBounds(targetSpace);
}

void Panel::sizeChanged() {
  const bool sized = hasExplicitWidth() && hasExplicitHeight();
  if (clip_ && sized) setClipRect(Rectangle{0, 0, controlWidth(), controlHeight()});
  else setClipRect(std::nullopt);
  layoutBackground();
}

void Panel::layoutBackground() {
  if (!background_) return;
  background_->setPosition(0, 0);
  // A skin with no extent of its own on an axis is left as it is there, as it is where the panel
  // has no explicit, positive size.
  Rectangle own = background_->getBounds(background_.get());
  if (hasExplicitWidth() && own.width > 0 && controlWidth() > 0) background_->setWidth(controlWidth());
  if (hasExplicitHeight() && own.height > 0 && controlHeight() > 0) background_->setHeight(controlHeight());
}

}  // namespace engine
