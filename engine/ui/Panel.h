#pragma once
// A container with a size and an optional background skin stretched to it (the skin is child 0).
// Without an explicit size its bounds are those of its children; with one, they are that size, and
// clipContent keeps the children inside it.

#include <memory>

#include "engine/ui/Control.h"

namespace engine {

class Panel : public Control {
 public:
  Panel() = default;
  Panel(float width, float height);
  static std::shared_ptr<Panel> create() { return std::make_shared<Panel>(); }
  static std::shared_ptr<Panel> create(float w, float h) { return std::make_shared<Panel>(w, h); }

  void setBackgroundSkin(DisplayObjectPtr skin);
  const DisplayObjectPtr& backgroundSkin() const { return background_; }
  void setClipContent(bool clip);
  bool clipContent() const { return clip_; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;

 protected:
  void sizeChanged() override;

 private:
  void layoutBackground();
  DisplayObjectPtr background_;
  bool clip_ = false;
};

using PanelPtr = std::shared_ptr<Panel>;

}  // namespace engine
