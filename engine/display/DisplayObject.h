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
class Image;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  float x() const { return x_; }
  float y() const { return y_; }
  void setX(float v) { if (x_ != v) { x_ = v; dirty_ = true; markChanged(); } }
  void setY(float v) { if (y_ != v) { y_ = v; dirty_ = true; markChanged(); } }
  void setPosition(float x, float y) { setX(x); setY(y); }
  float pivotX() const { return pivotX_; }
  float pivotY() const { return pivotY_; }
  void setPivotX(float v) { if (pivotX_ != v) { pivotX_ = v; dirty_ = true; markChanged(); } }
  void setPivotY(float v) { if (pivotY_ != v) { pivotY_ = v; dirty_ = true; markChanged(); } }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScaleX(float v) { if (scaleX_ != v) { scaleX_ = v; dirty_ = true; markChanged(); } }
  void setScaleY(float v) { if (scaleY_ != v) { scaleY_ = v; dirty_ = true; markChanged(); } }
  void setScale(float v) { setScaleX(v); setScaleY(v); }
  float rotation() const { return rotation_; }
  void setRotation(float radians);
  float alpha() const { return alpha_; }
  void setAlpha(float v) {
    const float a = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (a != alpha_) { alpha_ = a; markChanged(); }
  }
  bool visible() const { return visible_; }
  void setVisible(bool v) { if (v != visible_) { visible_ = v; markChanged(); } }
  bool touchable() const { return touchable_; }
  void setTouchable(bool v) { touchable_ = v; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  BlendMode blendMode() const { return blendMode_; }
  void setBlendMode(BlendMode m) { if (m != blendMode_) { blendMode_ = m; markChanged(); } }
  const std::shared_ptr<FragmentFilter>& filter() const { return filter_; }
  void setFilter(std::shared_ptr<FragmentFilter> f) { filter_ = std::move(f); markChanged(); }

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
  // Enter-frame listeners of this object and its descendants: the per-frame broadcast passes by
  // a subtree where none listens.
  int frameListenersBelow() const { return frameListenersBelow_; }

  // What this object draws changed: every container above it draws its children anew (a
  // container keeps what its children draw while none of them changes). Every setter that
  // changes the picture calls it.
  void markChanged();
  // True for kinds that draw only what their setters set, so that a container may keep what
  // they draw; kinds that change by themselves each frame (particles) say false.
  virtual bool retainable() const { return false; }
  // An image that changes its texture by itself most frames (a playing clip), or null: a
  // container that keeps what its children draw keeps a slot for its quad and patches the
  // texture coordinates there, so that changing frame leaves the containers above it kept.
  virtual const Image* frameSlot() const { return nullptr; }

 protected:
  EventDispatcher* bubbleParent() const override;
  void listenersChanged(const std::string& type, int delta) override;
  // Every kept copy of what this object draws has a slot for it.
  bool inSlot() const { return inSlot_; }

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
  float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true, touchable_ = true;
  mutable bool dirty_ = true;
  // A container: something below changed since its children were last drawn.
  bool subtreeDirty_ = true;
  bool inSlot_ = false;
  int frameListeners_ = 0, frameListenersBelow_ = 0;
  // Adds n to the enter-frame listeners below this object and every container above it.
  void countFrameListenersBelow(int n);
  mutable Matrix matrix_;
  BlendMode blendMode_ = BlendMode::Auto;
  std::string name_;
  std::shared_ptr<FragmentFilter> filter_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
