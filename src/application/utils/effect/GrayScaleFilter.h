#pragma once
// The grey-out (and brighten) colour matrices for unavailable buttons and rows.

#include <array>
#include <memory>

#include "engine/display/DisplayObject.h"

namespace engine {
class ColorMatrixFilter;
class Texture;
}

namespace dorvane {

class GrayScaleFilter {
 public:
  static GrayScaleFilter& getInstance();
  GrayScaleFilter(const GrayScaleFilter&) = delete;
  GrayScaleFilter& operator=(const GrayScaleFilter&) = delete;

  static const std::array<float, 20>& greyMatrix();
  static const std::array<float, 20>& brightenMatrix();

  void setfiltersFun(engine::DisplayObject& object);
  void delfiltersFun(engine::DisplayObject& object);
  void setfilterFun(engine::DisplayObject& object);

  // Has the filtered copies of every picture the object shows now made ahead, through `filter` (or
  // the grey), grouped by picture and a share per frame, so the first frame drawn with the filter
  // on does not read pictures back: screens call it for what they may filter later while their
  // loading cover is up.
  static void prepare(const engine::DisplayObject& object, const std::shared_ptr<engine::ColorMatrixFilter>& filter);
  static void prepareGrey(const engine::DisplayObject& object);
  static void prepareGrey(const std::shared_ptr<engine::Texture>& texture);

 private:
  GrayScaleFilter() = default;
};

}  // namespace dorvane
