#pragma once
// A frame stretched along one direction: the region named by the first child image of its
// element, cut into three bands a third of the region's width each, the middle one stretching.
// It takes its layout position and size when first added to the stage.

#include <memory>
#include <string>

#include "engine/ui/Scale3Image.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TScale3Image : public engine::Scale3Image, public IControl {
 public:
  explicit TScale3Image(pugi::xml_node xml);
  void setControlInfo(pugi::xml_node) override {}

  // New bands over the same texture: the first (left or top) firstRegionSize long, the middle
  // one secondRegionSize, the last the rest.
  void location(float firstRegionSize, float secondRegionSize,
                engine::SliceDirection direction = engine::SliceDirection::Horizontal);
  // The same with the direction as the screens write it: "horizontal" or "vertical".
  void location(float firstRegionSize, float secondRegionSize, const std::string& direction);

  float ox = 0, oy = 0, wwidth = 0, hheight = 0;
  const std::string& atlas() const { return fileName_; }

 private:
  std::string fileName_;
  engine::Connection added_;
};

using TScale3ImagePtr = std::shared_ptr<TScale3Image>;

}  // namespace dorvane
