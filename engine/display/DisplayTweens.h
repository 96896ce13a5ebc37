#pragma once
// Tweenable properties of display objects. Each holds its object weakly: a tween that outlives
// the object it moves does nothing instead of touching freed memory.

#include <memory>

#include "engine/anim/TweenProperty.h"
#include "engine/display/DisplayObject.h"

namespace engine::tweens {

TweenProperty x(const std::shared_ptr<DisplayObject>& o);
TweenProperty y(const std::shared_ptr<DisplayObject>& o);
TweenProperty scaleX(const std::shared_ptr<DisplayObject>& o);
TweenProperty scaleY(const std::shared_ptr<DisplayObject>& o);
TweenProperty alpha(const std::shared_ptr<DisplayObject>& o);
TweenProperty rotation(const std::shared_ptr<DisplayObject>& o);
TweenProperty pivotX(const std::shared_ptr<DisplayObject>& o);
TweenProperty pivotY(const std::shared_ptr<DisplayObject>& o);

inline TweenValue to(TweenProperty p, float value) { return TweenValue{std::move(p), value}; }
// The values moved into one list: a braced list would copy each property's accessors.
template <class... Values>
TweenValues values(Values&&... v) {
  TweenValues out = takeTweenValues(sizeof...(v));
  (out.push_back(std::forward<Values>(v)), ...);
  return out;
}
// Both scales to one value.
TweenValues scale(const std::shared_ptr<DisplayObject>& o, float value);

}  // namespace engine::tweens
