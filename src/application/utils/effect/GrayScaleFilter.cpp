/*
 * Greys or brightens display objects by setting a colour matrix filter on them, and can hand
 * textures to PictureWork with the grey filter without setting it on anything. Both paths get the
 * filter from ColorMatrixFilter::shared with the same matrix, so preparing and greying work with
 * one filter.
 */
#include "application/utils/effect/GrayScaleFilter.h"

#include <memory>

#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/PictureWork.h"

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
  // Rows give red, green, blue and alpha; the fifth column is an offset. Equal colour rows make
  // the result grey, and weights summing to 1 keep white white: pure red 1.0 becomes 0.3086 in
  // each channel.
  static const std::array<float, 20> m = {0.3086f, 0.6094f, 0.082f, 0, 0, 0.3086f, 0.6094f, 0.082f, 0, 0,
                                          0.3086f, 0.6094f, 0.082f, 0, 0, 0,       0,       0,      1, 0};
  return m;
}

const std::array<float, 20>& GrayScaleFilter::brightenMatrix() {
  // Colour times 1.2, alpha unchanged: 0.5 becomes 0.6.
  static const std::array<float, 20> m = {1.2f, 0, 0, 0, 0, 0, 1.2f, 0, 0, 0, 0, 0, 1.2f, 0, 0, 0, 0, 0, 1, 0};
  return m;
}

void GrayScaleFilter::setfiltersFun(engine::DisplayObject& object) { put(object, greyMatrix()); }

// Clears the brightening filter as well as the grey one.
void GrayScaleFilter::delfiltersFun(engine::DisplayObject& object) { object.setFilter(nullptr); }

void GrayScaleFilter::setfilterFun(engine::DisplayObject& object) { put(object, brightenMatrix()); }

// Recurses through the whole subtree; images without a texture and null children are skipped.
void GrayScaleFilter::prepare(const engine::DisplayObject& object,
                              const std::shared_ptr<engine::ColorMatrixFilter>& filter) {
  if (const auto* image = dynamic_cast<const engine::Image*>(&object); image && image->texture())
    engine::PictureWork::getInstance().filter(filter, image->texture());
  if (const auto* box = dynamic_cast<const engine::DisplayObjectContainer*>(&object))
    for (const auto& child : box->children())
      if (child) prepare(*child, filter);
}

void GrayScaleFilter::prepareGrey(const engine::DisplayObject& object) {
  prepare(object, engine::ColorMatrixFilter::shared(greyMatrix()));
}

void GrayScaleFilter::prepareGrey(const std::shared_ptr<engine::Texture>& texture) {
  engine::PictureWork::getInstance().filter(engine::ColorMatrixFilter::shared(greyMatrix()), texture);
}

}  // namespace dorvane
