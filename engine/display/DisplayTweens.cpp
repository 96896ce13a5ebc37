/*
 * Binds single numeric properties of a display object to the tween system, each as a name, a
 * target and a pair of plain functions that work through a void pointer. One shared template
 * builds them, and the public functions supply just the name with a getter and a setter. The
 * combined scale is made of the two single ones, as separate values with one goal.
 */
#include "engine/display/DisplayTweens.h"

namespace engine::tweens {

namespace {
// Plain accessor functions on a weakly held object: a tween's properties are made on each hit,
// deal and flight, and functors holding the object would each be a heap copy.
template <typename Get, typename Set>
TweenProperty make(const char* name, const std::shared_ptr<DisplayObject>& o, Get, Set) {
  TweenProperty p;
  p.name = name;
  // The void pointer is made from a DisplayObject pointer, the type read and write cast back to.
  // Made from a derived class with several bases, it could hold another address and that cast
  // would be wrong.
  p.target = std::static_pointer_cast<void>(o);
  // Get and Set are used as types alone: a fresh one is made at each call, which works only while
  // the lambdas passed in capture nothing.
  p.read = [](void* d) -> float { return Get{}(*static_cast<DisplayObject*>(d)); };
  p.write = [](void* d, float v) { Set{}(*static_cast<DisplayObject*>(d), v); };
  return p;
}
}  // namespace

TweenProperty x(const std::shared_ptr<DisplayObject>& o) {
  return make("x", o, [](DisplayObject& d) { return d.x(); }, [](DisplayObject& d, float v) { d.setX(v); });
}
TweenProperty y(const std::shared_ptr<DisplayObject>& o) {
  return make("y", o, [](DisplayObject& d) { return d.y(); }, [](DisplayObject& d, float v) { d.setY(v); });
}
TweenProperty scaleX(const std::shared_ptr<DisplayObject>& o) {
  return make("scaleX", o, [](DisplayObject& d) { return d.scaleX(); },
              [](DisplayObject& d, float v) { d.setScaleX(v); });
}
TweenProperty scaleY(const std::shared_ptr<DisplayObject>& o) {
  return make("scaleY", o, [](DisplayObject& d) { return d.scaleY(); },
              [](DisplayObject& d, float v) { d.setScaleY(v); });
}
TweenProperty alpha(const std::shared_ptr<DisplayObject>& o) {
  return make("alpha", o, [](DisplayObject& d) { return d.alpha(); },
              [](DisplayObject& d, float v) { d.setAlpha(v); });
}
TweenProperty rotation(const std::shared_ptr<DisplayObject>& o) {
  return make("rotation", o, [](DisplayObject& d) { return d.rotation(); },
              [](DisplayObject& d, float v) { d.setRotation(v); });
}
TweenProperty pivotX(const std::shared_ptr<DisplayObject>& o) {
  return make("pivotX", o, [](DisplayObject& d) { return d.pivotX(); },
              [](DisplayObject& d, float v) { d.setPivotX(v); });
}
TweenProperty pivotY(const std::shared_ptr<DisplayObject>& o) {
  return make("pivotY", o, [](DisplayObject& d) { return d.pivotY(); },
              [](DisplayObject& d, float v) { d.setPivotY(v); });
}

TweenValues scale(const std::shared_ptr<DisplayObject>& o, float value) {
  TweenValues out = takeTweenValues(2);
  out.push_back(to(scaleX(o), value));
  out.push_back(to(scaleY(o), value));
  return out;
}

}  // namespace engine::tweens
