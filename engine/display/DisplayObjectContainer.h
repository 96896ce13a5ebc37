#pragma once
// A display object with children, drawn in order (the last child on top).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Painter.h"

namespace engine {

class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;

  // Adding a child that has another parent moves it here.
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false) {
    return removeChild(child.get(), dispose);
  }
  DisplayObjectPtr removeChildAt(int index, bool dispose = false);
  DisplayObjectPtr removeChildByName(std::string_view name, bool dispose = false);
  // Removes children [begin, end); end < 0 means to the last one.
  void removeChildren(int begin = 0, int end = -1, bool dispose = false);

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObjectPtr getChildAt(int index) const;
  DisplayObjectPtr getChildByName(std::string_view name) const;
  template <typename T>
  std::shared_ptr<T> getChildAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObject* child, int index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  void swapChildrenAt(int a, int b);
  void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
  // True for this object and any descendant.
  bool contains(const DisplayObject* o) const;
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter, const Matrix& toStage, float alpha) override;
  bool retainable() const override { return true; }
  void dispose() override;
  // Something among the children changed (their list, or what one of them draws).
  void markSubtreeDirty();
  void broadcastEvent(Event& e) override;

 protected:
  // Draws the children; Sprite wraps it with its clip. While no child changed, what they drew is
  // kept in this container's space and only placed again.
  void renderChildren(Painter& painter, const Matrix& toStage, float alpha);

 private:
  void detach(DisplayObject& child, bool dispose);
  // takeSlots: no kept copy holds the children (this container changed), so clips may take slots.
  void walkChildren(Painter& painter, const Matrix& toStage, float alpha, bool takeSlots);
  // Brings the quads of slotted clips to the textures they show now: in the vertices as last
  // placed alone, with placedOnly.
  static void patchSlots(RetainedVertices& kept, bool placedOnly);
  // Records what the children draw; false when the subtree cannot be kept.
  bool keepChildren(Painter& painter);
  std::vector<DisplayObjectPtr> children_;
  std::unique_ptr<RetainedVertices> kept_;
  // The last recording was spoiled; not tried again until something changes.
  bool keepRefused_ = false;
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

}  // namespace engine
