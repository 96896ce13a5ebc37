#include "engine/display/DisplayObjectContainer.h"

#include <algorithm>

#include "engine/display/FragmentFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"

namespace engine {

DisplayObjectContainer::~DisplayObjectContainer() {
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  if (!child || child.get() == this) return child;
  // A container cannot become its own descendant.
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this)) return child;
  index = std::clamp(index, 0, numChildren());
  if (child->parent_ == this) {
    setChildIndex(child.get(), index);
    return child;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  if (child->frameListenersBelow_) countFrameListenersBelow(child->frameListenersBelow_);
  child->inSlot_ = false;  // until a container here keeps it
  markSubtreeDirty();
  child->dispatchEventWith(Event::ADDED, true);
  if (stage()) {
    Event e(Event::ADDED_TO_STAGE);
    child->broadcastEvent(e);
  }
  return child;
}

void DisplayObjectContainer::detach(DisplayObject& child, bool dispose) {
  child.dispatchEventWith(Event::REMOVED, true);
  if (stage()) {
    Event e(Event::REMOVED_FROM_STAGE);
    child.broadcastEvent(e);
  }
  if (dispose) child.dispose();
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
  int i = getChildIndex(child);
  if (i < 0) return nullptr;
  return removeChildAt(i, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  if (index < 0 || index >= numChildren()) return nullptr;
  DisplayObjectPtr child = children_[index];
  detach(*child, false);
  // Listeners of the removal may already have moved it.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    if (child->frameListenersBelow_) countFrameListenersBelow(-child->frameListenersBelow_);
    markSubtreeDirty();
  }
  if (dispose) child->dispose();
  return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChildByName(std::string_view name, bool dispose) {
  auto c = getChildByName(name);
  return c ? removeChild(c.get(), dispose) : nullptr;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
  if (end < 0 || end > numChildren()) end = numChildren();
  for (int i = begin; i < end && begin < numChildren(); ++i) removeChildAt(begin, dispose);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0) index += numChildren();
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  int old = getChildIndex(child);
  if (old < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (old == index) return;
  auto c = children_[old];
  children_.erase(children_.begin() + old);
  children_.insert(children_.begin() + index, c);
  markSubtreeDirty();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
  if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
  std::swap(children_[a], children_[b]);
  markSubtreeDirty();
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
  std::stable_sort(children_.begin(), children_.end(), [&](const auto& x, const auto& y) { return less(*x, *y); });
  markSubtreeDirty();
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
  for (; o; o = o->parent()) if (o == this) return true;
  return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* target) const {
  if (children_.empty()) {
    Point p = getTransformationMatrix(target).transform(0, 0);
    return {p.x, p.y, 0, 0};
  }
  bool first = true;
  Rectangle r;
  for (auto& c : children_) {
    Rectangle b = c->getBounds(target);
    r = first ? b : r.unite(b);
    first = false;
  }
  return r;
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto& c = children_[i];
    if (!c->visible() || !c->touchable()) continue;
    Point p = c->transformationMatrix().inverted().transform(local);
    if (DisplayObject* hit = c->hitTest(p)) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::render(Painter& painter, const Matrix& toStage, float alpha) {
  renderChildren(painter, toStage, alpha);
}

void DisplayObjectContainer::markSubtreeDirty() {
  if (subtreeDirty_) return;
  subtreeDirty_ = true;
  markChanged();
}

void DisplayObjectContainer::renderChildren(Painter& painter, const Matrix& toStage, float alpha) {
  if (subtreeDirty_) {
    // Changed since the last frame: drawn the long way; kept again once it stays the same for a
    // frame, so a subtree that changes every frame costs no recording. The kept arrays stay
    // allocated (marked spoiled) for the next recording.
    subtreeDirty_ = false;
    if (kept_) kept_->spoiled = true;
    keepRefused_ = false;
    // No kept copy holds these children now: the clips among them can take slots, so that
    // changing frame from now on does not keep this container from being kept.
    walkChildren(painter, toStage, alpha, true);
    return;
  }
  if (painter.canRetain() && ((kept_ && !kept_->spoiled) || (!keepRefused_ && keepChildren(painter)))) {
    patchSlots(*kept_, kept_->placedValid && !painter.recording());
    painter.drawRetained(*kept_, toStage, alpha);
    return;
  }
  walkChildren(painter, toStage, alpha, false);
}

void DisplayObjectContainer::patchSlots(RetainedVertices& kept, bool placedOnly) {
  // Placed only: the kept vertices keep older coordinates, which placing them anew brings up to
  // the slots (Painter::place). Otherwise they are read as they are, so every slot is written.
  SDL_Vertex* placed = kept.placedValid ? kept.placed.data() : nullptr;
  SDL_Vertex* own = placedOnly ? nullptr : kept.vertices.data();
  for (RetainedVertices::Slot& s : kept.slots) {
    const Texture* t = s.image->drawnTexture();
    if (placedOnly && t == s.shown) continue;
    s.shown = t;  // of the same shape as the one recorded, or the image would have told us
    const float u0 = t->u0(), v0 = t->v0(), u1 = t->u1(), v1 = t->v1();
    auto write = [&](SDL_Vertex* v) {
      v[0].tex_coord = {u0, v0};
      v[1].tex_coord = {u1, v0};
      v[2].tex_coord = {u0, v1};
      v[3].tex_coord = {u1, v1};
    };
    if (own) write(own + s.first);
    if (placed) write(placed + s.first);
  }
}

bool DisplayObjectContainer::keepChildren(Painter& painter) {
  // Recorded into the arrays of the last recording: a subtree kept again after each change
  // allocates nothing once they have grown to its size.
  if (!kept_) kept_ = std::make_unique<RetainedVertices>();
  RetainedVertices& kept = *kept_;
  kept.vertices.clear();
  kept.alphas.clear();
  kept.runs.clear();
  kept.slots.clear();
  kept.spoiled = false;
  Painter recorder(kept);
  recorder.beginFrame();
  recorder.setBlendMode(BlendMode::Auto);  // the mode in force where the kept runs are drawn
  walkChildren(recorder, Matrix{}, 1.0f, false);
  if (kept.spoiled) {
    keepRefused_ = true;
    return false;
  }
  painter.countRetainedBuilds(recorder.stats().retainedBuilds + 1);
  return true;
}

void DisplayObjectContainer::walkChildren(Painter& painter, const Matrix& toStage, float alpha, bool takeSlots) {
  const bool recording = painter.recording();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    DisplayObject& c = *children_[i];
    const Image* slot = c.frameSlot();
    // A hidden clip is in no kept copy; showing it tells the containers above.
    if (recording || takeSlots) c.inSlot_ = slot != nullptr;
    if (!c.visible() || c.alpha() <= 0.0f || c.scaleX() == 0.0f || c.scaleY() == 0.0f) continue;
    if (recording && !c.retainable()) {
      painter.spoil();
      return;
    }
    const int first = painter.recordedVertices();
    painter.countObject();
    const BlendMode saved = painter.blendMode();
    if (c.blendMode() != BlendMode::Auto) painter.setBlendMode(c.blendMode());
    FragmentFilter* f = c.filter().get();
    if (f) painter.pushFilter(f);
    c.render(painter, c.transformationMatrix().then(toStage), alpha * c.alpha());
    if (f) painter.popFilter();
    painter.setBlendMode(saved);
    if (recording && !painter.canRetain()) return;
    if (recording && slot) c.inSlot_ = painter.keepSlot(*slot, slot->texture().get(), first);
  }
}

void DisplayObjectContainer::dispose() {
  auto kids = children_;
  for (auto& c : kids) c->dispose();
  DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(Event& e) {
  // The per-frame event goes only into subtrees where something listens to it.
  if (frameListenersBelow() == 0 && e.type() == Event::ENTER_FRAME) return;
  DisplayObject::broadcastEvent(e);
  // Each child is held while it runs; a listener that changes the list may make the walk skip or
  // repeat one child this time, never touch a dead one. No copy of the list: this runs every frame.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    DisplayObjectPtr c = children_[i];
    c->broadcastEvent(e);
  }
}

}  // namespace engine
