#pragma once
// One region of an atlas, stretched to its designed size; it can be clipped from the left or from
// the bottom as a progress bar (VIP, experience, stamina and strengthening bars).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TImage : public engine::Sprite, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  // Multiplies each channel of the picture by the colour's.
  void setColor(std::uint32_t color);
  // Shows the picture from its left edge to that fraction of the designed width (above 1: all).
  void setMaskWidth(float fraction);
  // Shows the picture from its bottom edge up to that fraction of the designed height.
  void setMaskHeight(float fraction);
  // True prepares a clip of width 0 and the texture's height, not yet applied; a later
  // setMaskWidth then clips to that height.
  void setIsMask(bool on);

  // The picture; null when the element names no region or the atlas lacks it.
  engine::ImagePtr image;
  float wwidth = 0, hheight = 0;
  const std::string& atlas() const { return fileName_; }
  const std::string& region() const { return imgName_; }

 private:
  engine::Rectangle& clip();

  std::string fileName_;
  std::string imgName_;
  std::optional<engine::Rectangle> maskRect_;
  LayoutPlacement placement_;
};

using TImagePtr = std::shared_ptr<TImage>;

}  // namespace dorvane
