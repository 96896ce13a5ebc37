/*
 * Builds one picture from an atlas region and can clip it as a bar. Both mask setters work on one
 * stored rectangle, made at the full designed size on first use, so changing one axis keeps the
 * other as it was last set.
 */
#include "system/utils/tcontrol/TImage.h"

#include <algorithm>

#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TImage::setControlInfo(pugi::xml_node xml) {
  fileName_ = LayoutAttr::atlasOf(xml);
  imgName_ = LayoutAttr::text(xml, "img_name");
  wwidth = LayoutAttr::number(xml, "width");
  hheight = LayoutAttr::number(xml, "height");
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  // Without a region name the control is placed but stays unnamed and empty.
  if (imgName_.empty()) return;
  // A panel registers an image under its region name.
  setName(imgName_);
  auto texture = UIMediator::getInstance().getTexture(imgName_, fileName_);
  if (!texture) return;
  image = engine::Image::create(texture);
  image->setName(imgName_);
  // An element without a size keeps the region's own.
  if (wwidth > 0) image->setWidth(wwidth);
  if (hheight > 0) image->setHeight(hheight);
  addChild(image);
}

void TImage::setColor(std::uint32_t color) {
  if (image) image->setColor(color);
}

engine::Rectangle& TImage::clip() {
  if (!maskRect_) maskRect_ = engine::Rectangle{0, 0, wwidth, hheight};
  return *maskRect_;
}

void TImage::setMaskWidth(float fraction) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  engine::Rectangle& r = clip();
  r.width = wwidth * fraction;
  setClipRect(r);
}

void TImage::setMaskHeight(float fraction) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  engine::Rectangle& r = clip();
  // The top edge moves down as the height shrinks, which holds the bottom edge at hheight: for
  // hheight 200 and fraction 0.25, y is 150 and the height 50.
  r.y = hheight * (1 - fraction);
  r.height = hheight * fraction;
  setClipRect(r);
}

void TImage::setIsMask(bool on) {
  if (!on) return;
  const float h = image && image->texture() ? image->texture()->height() : 0;
  maskRect_ = engine::Rectangle{0, 0, 0, h};
}

}  // namespace dorvane
