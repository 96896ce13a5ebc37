#pragma once
// The geometry of the mask holes and the invisible mask picture. A hole entry is six fields
// "shape,w,h,x,y,mode": its size scaled by the layout scale of `mode`, its place by the rule of
// that mode, so a hole follows the panel it uncovers on any device.

#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Geometry.h"

namespace dorvane {

class MaskGraphics {
 public:
  struct Hole {
    int shape = 0;
    engine::Rectangle rect;
  };
  struct BitmapData {
    // Fully transparent, the size of the screen: a touch surface, nothing to see.
    engine::DisplayObjectPtr bmp;
    // Where the arrow points: the last well-formed entry's hole.
    std::optional<engine::Rectangle> rect;
  };

  // Nothing when the entry has fewer than six fields.
  static std::optional<Hole> holeOf(const std::string& entry);
  // Nothing for no entries.
  std::optional<BitmapData> getBitmapData(const std::vector<std::string>& entries) const;
};

}  // namespace dorvane
