#include "application/utils/effect/GrayScaleFilter.h"

#include <memory>

#include "engine/display/ColorMatrixFilter.h"

namespace dorvane {

namespace {

// One filter per matrix for every object greyed (or brightened): its copies of the regions it
// met serve them all.
void put(engine::DisplayObject& object, const std::array<float, 20>& m) {
  object.setFilter(engine::ColorMatrixFilter::shared(m));
}

}  // namespace

GrayScaleFilter& GrayScaleFilter::getInstance() {
  static GrayScaleFilter instance;
  return instance;
}

const std::array<float, 20>& GrayScaleFilter::greyMatrix() {
  static const std::array<float, 20> m = {0.3086f, 0.6094f, 0.082f, 0, 0, 0.3086f, 0.6094f, 0.082f, 0, 0,
                                          0.3086f, 0.6094f, 0.082f, 0, 0, 0,       0,       0,      1, 0};
  return m;
}

const std::array<float, 20>& GrayScaleFilter::brightenMatrix() {
  static const std::array<float, 20> m = {1.2f, 0, 0, 0, 0, 0, 1.2f, 0, 0, 0, 0, 0, 1.2f, 0, 0, 0, 0, 0, 1, 0};
  return m;
}

void GrayScaleFilter::setfiltersFun(engine::DisplayObject& object) { put(object, greyMatrix()); }

void GrayScaleFilter::delfiltersFun(engine::DisplayObject& object) { object.setFilter(nullptr); }

void GrayScaleFilter::setfilterFun(engine::DisplayObject& object) { put(object, brightenMatrix()); }

}  // namespace dorvane
