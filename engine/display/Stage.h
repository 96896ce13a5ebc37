#pragma once
// The root of a display list: its size, background colour and the touch processor.

#include <map>
#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TouchEvent.h"

namespace engine {

class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, std::uint32_t color = 0x000000);
  static std::shared_ptr<Stage> create(int w, int h, std::uint32_t color = 0) {
    return std::make_shared<Stage>(w, h, color);
  }

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  void setStageSize(int w, int h) { width_ = w, height_ = h; }
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t c) { color_ = c; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  // Where nothing else is hit, the stage itself is.
  DisplayObject* hitTest(Point local) override;

  // Feeds one touch in stage coordinates. A touch keeps the target it began on until it ends.
  // Returns false when no display object took it (nothing touchable under a new touch).
  bool handleTouch(int id, TouchPhase phase, float x, float y, double timestamp);
  // Touches that are down now.
  int activeTouches() const { return static_cast<int>(active_.size()); }

 private:
  void dispatchTouch(const std::shared_ptr<DisplayObject>& target, const Touch& t);
  struct Active {
    std::shared_ptr<DisplayObject> target;
    Touch touch;
  };
  int width_, height_;
  std::uint32_t color_;
  std::map<int, Active> active_;
  std::weak_ptr<DisplayObject> hoverTarget_;
  float hoverX_ = 0, hoverY_ = 0;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace engine
