#pragma once
// A stretchable frame of the layout: the region named by the first child image of its element,
// cut by a square grid a third of the region's width on each side, so the corners keep their
// size. It takes its layout position and size when first added to the stage.

#include <memory>
#include <string>

#include "engine/ui/Scale9Image.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TScale9Image : public engine::Scale9Image, public IControl {
 public:
  // Reads the element and builds the image.
  explicit TScale9Image(pugi::xml_node xml);
  // Does nothing: the image was built from the element it was made with.
  void setControlInfo(pugi::xml_node) override {}

  // The centre rectangle asked for, before the engine pulls it inside the texture.
  const engine::Rectangle& gridRect() const { return gridRect_; }

  float ox = 0, oy = 0, wwidth = 0, hheight = 0;
  const std::string& atlas() const { return fileName_; }

 private:
  std::string fileName_;
  engine::Rectangle gridRect_;
  engine::Connection added_;
};

using TScale9ImagePtr = std::shared_ptr<TScale9Image>;

}  // namespace dorvane
