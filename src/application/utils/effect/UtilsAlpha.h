#pragma once
// Per-frame blinking: one pulse value shared by every listed object, carried over between uses.

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace dorvane {

class UtilsAlpha {
 public:
  static UtilsAlpha& getInstance();
  UtilsAlpha(const UtilsAlpha&) = delete;
  UtilsAlpha& operator=(const UtilsAlpha&) = delete;

  void add(const engine::DisplayObjectPtr& object);
  // The object keeps its last opacity.
  void remove(const engine::DisplayObjectPtr& object);
  std::size_t size() const { return objects_.size(); }
  float value() const { return value_; }

 private:
  UtilsAlpha() = default;
  void frame();
  std::vector<std::weak_ptr<engine::DisplayObject>> objects_;
  float value_ = 1;
  float step_ = 0.02f;
};

}  // namespace dorvane
