/*
 * Gives a sprite a size, explicit or measured on each axis, and reports its changes. The size
 * setters note the effective size, store the new values and call resized, which runs the
 * sizeChanged hook before the signal. Leaving the stage and disposal both drop the stage
 * connections first and then call leftStage.
 */
#include "engine/ui/Control.h"

#include <algorithm>

namespace engine {

Control::Control() {
  addedConn_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { enteredStage(); });
  removedConn_ = addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
    stageConns_.clear();
    leftStage();
  });
}

Control::~Control() = default;

void Control::resized(float oldW, float oldH) {
  // A measurement hidden by an explicit size stays silent: with width and height both set,
  // setMeasuredSize notifies nobody.
  if (oldW == controlWidth() && oldH == controlHeight()) return;
  sizeChanged();
  resizeSignal.dispatch();
}

void Control::setWidth(float w) {
  const float ow = controlWidth(), oh = controlHeight();
  explicitWidth_ = w < 0 ? -1 : w;
  resized(ow, oh);
}

void Control::setHeight(float h) {
  const float ow = controlWidth(), oh = controlHeight();
  explicitHeight_ = h < 0 ? -1 : h;
  resized(ow, oh);
}

void Control::setSize(float w, float h) {
  const float ow = controlWidth(), oh = controlHeight();
  explicitWidth_ = w < 0 ? -1 : w;
  explicitHeight_ = h < 0 ? -1 : h;
  resized(ow, oh);
}

void Control::setMeasuredSize(float w, float h) {
  const float ow = controlWidth(), oh = controlHeight();
  measuredWidth_ = std::max(0.0f, w);
  measuredHeight_ = std::max(0.0f, h);
  resized(ow, oh);
}

void Control::setMinTouchSize(float w, float h) {
  minTouchWidth_ = std::max(0.0f, w);
  minTouchHeight_ = std::max(0.0f, h);
}

Rectangle Control::touchArea() const {
  const float w = controlWidth(), h = controlHeight();
  // A 20 by 20 control with a 44 by 44 minimum gets {-12, -12, 44, 44}, so the area stays centred.
  const float tw = std::max(w, minTouchWidth_), th = std::max(h, minTouchHeight_);
  return {(w - tw) / 2, (h - th) / 2, tw, th};
}

Rectangle Control::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, controlWidth(), controlHeight()});
}

DisplayObject* Control::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (DisplayObject* hit = Sprite::hitTest(local)) return hit;
  // The touch area must not reach past the clip rectangle.
  if (clipRect() && !clipRect()->contains(local.x, local.y)) return nullptr;
  if (fillsTouchArea_ && touchArea().contains(local.x, local.y)) return this;
  return nullptr;
}

void Control::dispose() {
  if (disposed_) return;
  // Set before the hook, so a nested dispose returns at once.
  disposed_ = true;
  stageConns_.clear();
  leftStage();
  Sprite::dispose();
}

}  // namespace engine
