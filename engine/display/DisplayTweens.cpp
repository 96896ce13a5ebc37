#include "engine/display/DisplayTweens.h"

namespace engine::tweens {

namespace {
template <typename Get, typename Set>
TweenProperty make(const char* name, const std::shared_ptr<DisplayObject>& o, Get get, Set set) {
  std::weak_ptr<DisplayObject> w = o;
  return TweenProperty{name,
                       [w, get]() -> float {
                         auto s = w.lock();
                         return s ? get(*s) : 0.0f;
                       },
                       [w, set](float v) {
                         if (auto s = w.lock()) set(*s, v);
                       }};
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
  return {to(scaleX(o), value), to(scaleY(o), value)};
}

}  // namespace engine::tweens
