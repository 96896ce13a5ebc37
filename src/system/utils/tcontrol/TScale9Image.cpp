/*
 * Builds the image in the constructor from the element and from the texture and grid that
 * UIMediator returns together. The fields are filled first, then the texture is set, then a
 * one-time stage listener is added to apply position and size. If the image child or its texture
 * is missing, construction ends early with the fields filled and no listener set.
 */
#include "system/utils/tcontrol/TScale9Image.h"

#include <cstring>

#include "engine/event/Event.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

TScale9Image::TScale9Image(pugi::xml_node xml) : engine::Scale9Image(nullptr, engine::Rectangle{}) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  fileName_ = LayoutAttr::atlasOf(xml);
  ox = LayoutAttr::number(xml, "ox");
  oy = LayoutAttr::number(xml, "oy");
  wwidth = LayoutAttr::number(xml, "width");
  hheight = LayoutAttr::number(xml, "height");
  const pugi::xml_node first = xml.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  if (!first || std::strcmp(first.attribute("type").value(), "image") != 0) return;
  // The region comes from the frame's own atlas, not the child's.
  const UIMediator::Scale9Textures set =
      UIMediator::getInstance().getScale9Textures(LayoutAttr::text(first, "img_name"), fileName_);
  if (!set.texture) return;
  gridRect_ = set.grid;
  setTexture(set.texture, set.grid);
  const float x = LayoutAttr::number(xml, "x"), y = LayoutAttr::number(xml, "y");
  added_ = addEventListenerOnce(engine::Event::ADDED_TO_STAGE, [this, x, y](engine::Event&) {
    setPosition(x, y);
    // x and y were captured as values, but the size fields are read here; zero or less is not
    // applied.
    if (wwidth > 0) setWidth(wwidth);
    if (hheight > 0) setHeight(hheight);
  });
}

}  // namespace dorvane
