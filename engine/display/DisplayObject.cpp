/*
 * Implements the geometry and bookkeeping shared by all display objects. The local matrix is
 * rebuilt lazily from the dirty flag, and conversions between spaces chain these matrices up the
 * parent links. Changes and enter-frame listener counts travel up the same links, so containers
 * know about their subtrees without searching them.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

namespace engine {

DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(float r) {
  // Keep the angle in (-pi, pi] like the toolkits the screens were drawn for.
  constexpr float pi = std::numbers::pi_v<float>;
  while (r > pi) r -= 2 * pi;
  while (r <= -pi) r += 2 * pi;
  // Compared after wrapping, so a full extra turn counts as no change.
  if (r == rotation_) return;
  rotation_ = r;
  dirty_ = true;
  markChanged();
}

void DisplayObject::markChanged() {
  // Stops at a container already marked: everything above it is marked too.
  for (DisplayObject* p = parent_; p && !p->subtreeDirty_; p = p->parent_) p->subtreeDirty_ = true;
}

const Matrix& DisplayObject::transformationMatrix() const {
  if (dirty_) {
    const float cs = std::cos(rotation_), sn = std::sin(rotation_);
    Matrix m;
    m.a = scaleX_ * cs;
    m.b = scaleX_ * sn;
    m.c = -scaleY_ * sn;
    m.d = scaleY_ * cs;
    // Places the pivot at (x_, y_): with pivot 10, scale 2, no rotation and x 100, tx is 80, and
    // the pivot maps to 10 * 2 + 80 = 100.
    m.tx = x_ - (pivotX_ * m.a + pivotY_ * m.c);
    m.ty = y_ - (pivotX_ * m.b + pivotY_ * m.d);
    matrix_ = m;
    dirty_ = false;
  }
  return matrix_;
}

// An ancestor target ends the walk before its own matrix is applied. Other targets are reached
// through the root, which needs both objects in one tree. With nullptr the topmost object's own
// matrix is included.
Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
  if (target == this) return Matrix{};
  Matrix toRoot;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (o == target) return toRoot;
    toRoot = toRoot.then(o->transformationMatrix());
  }
  if (!target) return toRoot;
  Matrix targetToRoot;
  for (const DisplayObject* o = target; o; o = o->parent_) targetToRoot = targetToRoot.then(o->transformationMatrix());
  return toRoot.then(targetToRoot.inverted());
}

Point DisplayObject::localToGlobal(Point p) const { return getTransformationMatrix(nullptr).transform(p); }
Point DisplayObject::globalToLocal(Point p) const { return getTransformationMatrix(nullptr).inverted().transform(p); }

float DisplayObject::width() const { return getBounds(parent_).width; }
float DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(float w) {
  float own = getBounds(this).width;
  // Own-space bounds leave out this object's scale, so a content width of 50 set to 100 gives
  // scale 2, or -2 if it was mirrored. Empty content keeps its scale.
  if (own > 0) setScaleX(w / own * (scaleX_ < 0 ? -1.0f : 1.0f));
}

void DisplayObject::setHeight(float h) {
  float own = getBounds(this).height;
  if (own > 0) setScaleY(h / own * (scaleY_ < 0 ? -1.0f : 1.0f));
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(root()); }

DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<DisplayObject*>(o);
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible_ || !touchable_) return nullptr;
  return getBounds(this).contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
  if (parent_) parent_->removeChild(this, dispose);
  else if (dispose) this->dispose();
}

void DisplayObject::dispose() { removeEventListeners(); }

void DisplayObject::broadcastEvent(Event& e) {
  if (e.type() == Event::ENTER_FRAME ? frameListeners_ > 0 : hasEventListener(e.type())) dispatchEvent(e);
}

void DisplayObject::listenersChanged(const std::string& type, int delta) {
  if (type != Event::ENTER_FRAME) return;
  frameListeners_ += delta;
  countFrameListenersBelow(delta);
}

void DisplayObject::countFrameListenersBelow(int n) {
  // Starts at this object, so its total includes its own listeners; containers pass a child's
  // whole total here when adding or removing it.
  for (DisplayObject* o = this; o; o = o->parent_) o->frameListenersBelow_ += n;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

}  // namespace engine
