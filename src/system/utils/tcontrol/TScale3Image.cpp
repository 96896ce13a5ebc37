/*
 * Builds the whole image in the constructor: the element is read into fields, the texture is
 * looked up through UIMediator in the element's own atlas, and the bands are cut. Position and
 * layout size wait for a one-time stage listener, whose connection is held in added_. The location
 * overloads recut the bands later.
 */
#include "system/utils/tcontrol/TScale3Image.h"

#include <cstring>

#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

TScale3Image::TScale3Image(pugi::xml_node xml) : engine::Scale3Image(nullptr, 0, 0) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  fileName_ = LayoutAttr::atlasOf(xml);
  ox = LayoutAttr::number(xml, "ox");
  oy = LayoutAttr::number(xml, "oy");
  wwidth = LayoutAttr::number(xml, "width");
  hheight = LayoutAttr::number(xml, "height");
  const pugi::xml_node first = xml.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  // Without a leading image child, or without its texture, the fields are filled but no listener
  // is set, so x and y are not applied.
  if (!first || std::strcmp(first.attribute("type").value(), "image") != 0) return;
  auto texture = UIMediator::getInstance().getTexture(LayoutAttr::text(first, "img_name"), fileName_);
  if (!texture) return;
  // A region 90 wide gives bands of 30, 30 and the remaining 30.
  const float t = texture->width() / 3;
  setTexture(texture);
  setSlices(t, t, engine::SliceDirection::Horizontal);
  setSize(texture->width(), texture->height());
  const float x = LayoutAttr::number(xml, "x"), y = LayoutAttr::number(xml, "y");
  added_ = addEventListenerOnce(engine::Event::ADDED_TO_STAGE, [this, x, y](engine::Event&) {
    setPosition(x, y);
    // The size fields are read when the event fires, so changes made before then count; zero or
    // less is not applied.
    if (wwidth > 0) setWidth(wwidth);
    if (hheight > 0) setHeight(hheight);
  });
}

void TScale3Image::location(float firstRegionSize, float secondRegionSize, engine::SliceDirection direction) {
  setSlices(firstRegionSize, secondRegionSize, direction);
}

void TScale3Image::location(float firstRegionSize, float secondRegionSize, const std::string& direction) {
  location(firstRegionSize, secondRegionSize,
           direction == "vertical" ? engine::SliceDirection::Vertical : engine::SliceDirection::Horizontal);
}

}  // namespace dorvane
