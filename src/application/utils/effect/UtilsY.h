#pragma once
// Per-frame bobbing: each entry moves its object between its rest y and a top y.

#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace dorvane {

class UtilsY {
 public:
  static UtilsY& getInstance();
  UtilsY(const UtilsY&) = delete;
  UtilsY& operator=(const UtilsY&) = delete;

  // An object added twice has two entries, each moving it every frame.
  void add(const engine::DisplayObjectPtr& object, float amount = 30, float speed = 2);
  // Removes the first entry of the object; it stays where it is.
  void remove(const engine::DisplayObjectPtr& object);
  std::size_t size() const { return entries_.size(); }

 private:
  UtilsY() = default;
  void frame();
  struct Entry {
    std::weak_ptr<engine::DisplayObject> object;
    float restY, topY, speed;
  };
  std::vector<Entry> entries_;
};

}  // namespace dorvane
