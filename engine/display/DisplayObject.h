#pragma once
// The base of everything on the display list: position, scale, rotation (radians), pivot, alpha,
// visibility, touchability, a name, bounds in any space, hit testing and space conversion.
// Display objects are owned by their parent through shared_ptr.

#include <memory>
#include <string>

#include "engine/display/BlendMode.h"
#include "engine/display/Geometry.h"
#include "engine/event/EventDispatcher.h"

namespace engine {

class DisplayObjectContainer;
class Stage;
class Painter;
class FragmentFilter;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  float x() const { return x_; }
  float y() const { return y_; }
  void setX(float v) { if (x_ != v) { x_ = v; dirty_ = true; } }
  void setY(float v) { if (y_ != v) { y_ = v; dirty_ = true; } }
  void setPosition(float x, float y) { setX(x); setY(y); }
  float pivotX() const { return pivotX_; }
  float pivotY() const { return pivotY_; }
  void setPivotX(float v) { pivotX_ = v; dirty_ = true; }
  void setPivotY(float v) { pivotY_ = v; dirty_ = true; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScaleX(float v) { scaleX_ = v; dirty_ = true; }
  void setScaleY(float v) { scaleY_ = v; dirty_ = true; }
  void setScale(float v) { setScaleX(v); setScaleY(v); }
  float rotation() const { return rotation_; }
  void setRotation(float radians);
  float alpha() const { return alpha_; }
  void setAlpha(float v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  bool visible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  bool touchable() const { return touchable_; }
  void setTouchable(bool v) { touchable_ = v; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode m) { blendMode_ = m; }
  const std::shared_ptr<FragmentFilter>& filter() const { return filter_; }
  void setFilter(std::shared_ptr<FragmentFilter> f) { filter_ = std::move(f); }

  // Width and height of the bounds in the parent's space; setting them changes the scale.
  float width() const;
  float height() const;
  virtual void setWidth(float w);
  virtual void setHeight(float h);

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const;
  DisplayObject* root() const;
  bool isOnStage() const { return stage() != nullptr; }

  const Matrix& transformationMatrix() const;
  // Maps points of this object's space into targetSpace (nullptr: the root's space).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  // Bounds in targetSpace (nullptr: the root's space; this: own space).
  virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // The topmost object under a point of this object's space, or null.
  virtual DisplayObject* hitTest(Point local);

  void removeFromParent(bool dispose = false);
  // Drops listeners (and, for containers, disposes the children). The object can still be drawn.
  virtual void dispose();

  // Drawn by the renderer with the full matrix to stage space and the combined alpha.
  virtual void render(Painter& painter, const Matrix& toStage, float alpha) = 0;

  // Sent to this object and every descendant (used for enter-frame and stage events).
  virtual void broadcastEvent(Event& e);

 protected:
  EventDispatcher* bubbleParent() const override;

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
  float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true, touchable_ = true;
  mutable bool dirty_ = true;
  mutable Matrix matrix_;
  BlendMode blendMode_ = BlendMode::Auto;
  std::string name_;
  std::shared_ptr<FragmentFilter> filter_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
