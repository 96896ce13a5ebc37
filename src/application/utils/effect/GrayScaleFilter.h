#pragma once
// The grey-out (and brighten) colour matrices for unavailable buttons and rows.

#include <array>

#include "engine/display/DisplayObject.h"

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

 private:
  GrayScaleFilter() = default;
};

}  // namespace dorvane
