/*
 * Assembles a toolkit switch from up to three children of the element: an image for the track, a
 * button for the thumb and a text for the label. The children are first sorted by type, so their
 * order in the layout does not matter, and then applied to a new switch that is added as a child.
 * Textures come from the atlas of the switch's own element.
 */
#include "system/utils/tcontrol/TSwitch.h"

#include <cstring>

#include "engine/display/Image.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TSwitch::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
  pugi::xml_node track, thumb, label;
  // The last child of a type wins; other types are passed over.
  for (pugi::xml_node child : xml.children()) {
    const char* type = child.attribute("type").value();
    if (std::strcmp(type, "image") == 0) track = child;
    else if (std::strcmp(type, "button") == 0) thumb = child;
    else if (std::strcmp(type, "text") == 0) label = child;
  }
  // Each call makes and adds a new switch, so a control should take its element once.
  switchPanel = engine::ToggleSwitch::create();
  switchPanel->setSelected(true);
  const std::string atlas = LayoutAttr::atlasOf(xml);
  UIMediator& ui = UIMediator::getInstance();
  if (thumb) {
    // A skin is set only when its texture is found; otherwise the thumb keeps what the toolkit
    // gave it.
    if (auto up = ui.getTexture(LayoutAttr::text(thumb, "btnUp_imgName"), atlas))
      switchPanel->thumb()->setUpSkin(engine::Image::create(up));
    if (auto down = ui.getTexture(LayoutAttr::text(thumb, "btnDown_imgName"), atlas))
      switchPanel->thumb()->setDownSkin(engine::Image::create(down));
  }
  if (track && LayoutAttr::given(track, "img_name")) {
    // The name is kept even when the atlas has no such region.
    trackRegion = LayoutAttr::text(track, "img_name");
    if (auto t = ui.getTexture(trackRegion, atlas)) switchPanel->setOnTrackSkin(engine::Image::create(t));
  }
  if (label) {
    engine::TextFormat format;
    format.font = LayoutAttr::text(label, "font_type");
    format.size = LayoutAttr::whole(label, "font_size");
    // Black when the element yields no colour.
    format.color = LayoutAttr::colour(label, "font_color").value_or(0x000000);
    switchPanel->setLabelFormat(format);
    // Both labels get the same alignment, so the text does not jump sideways between on and off;
    // an unknown value leaves the toolkit's own.
    if (auto a = LayoutAttr::align(LayoutAttr::text(label, "text_auto"))) {
      switchPanel->onLabel().setHAlign(*a);
      switchPanel->offLabel().setHAlign(*a);
    }
    switchPanel->onLabel().setVAlign(engine::VAlign::Center);
    switchPanel->offLabel().setVAlign(engine::VAlign::Center);
  }
  switchPanel->setOnText("开");
  switchPanel->setOffText("关");
  addChild(switchPanel);
}

}  // namespace dorvane
