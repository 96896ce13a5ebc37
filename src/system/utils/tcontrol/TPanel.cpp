/*
 * Fills a panel from its layout element and keeps the named children in mcObject for lookup.
 * readFrame() runs first, because it clears that map and reads the size, atlas and nine-piece
 * settings the later steps use. UIMediator builds the child controls, except for plain shapes,
 * which become transparent quads.
 */
#include "system/utils/tcontrol/TPanel.h"

#include <cstring>

#include "engine/display/Quad.h"
#include "system/utils/tcontrol/NineSliceBgMediator.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TPanel::readFrame(pugi::xml_node xml) {
  setName(LayoutAttr::text(xml, "name"));
  fileName = LayoutAttr::atlasOf(xml);
  ox = LayoutAttr::number(xml, "ox");
  oy = LayoutAttr::number(xml, "oy");
  wwidth = LayoutAttr::number(xml, "width");
  hheight = LayoutAttr::number(xml, "height");
  // A missing attribute leaves the field at its current value instead of clearing it.
  if (LayoutAttr::given(xml, "is_pslice")) isPslice = LayoutAttr::text(xml, "is_pslice");
  if (LayoutAttr::given(xml, "pslice_type")) psliceType = LayoutAttr::text(xml, "pslice_type");
  mcObject.clear();
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
}

void TPanel::setControlInfo(pugi::xml_node xml) {
  readFrame(xml);
  // Child elements take precedence: once there is one, even if it builds nothing, neither of the
  // two fallbacks below is used.
  if (LayoutAttr::hasChildElements(xml)) {
    for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element) buildChild(child);
  } else if (isPslice == "true" && !psliceType.empty()) {
    // A psliceType of "blue" asks for "blue_slice".
    NineSliceBgMediator::getInstance().instanceUI(*this, psliceType + "_slice");
  } else if (wwidth != 0 && hheight != 0) {
    addBoundsQuad(wwidth, hheight);
  }
}

void TPanel::setBoundsInfo(pugi::xml_node xml) {
  readFrame(xml);
  if (wwidth != 0 && hheight != 0) addBoundsQuad(wwidth, hheight);
}

void TPanel::buildChild(pugi::xml_node child) {
  const char* type = child.attribute("type").value();
  if (std::strcmp(type, "shape") == 0) {
    const pugi::xml_attribute shape = child.attribute("shape_type");
    if (shape && std::strcmp(shape.value(), "group") != 0) {
      // The quad takes the panel's size, not the shape's. Groups and shapes without a "shape_type"
      // go on to UIMediator.
      addBoundsQuad(wwidth, hheight);
      return;
    }
  }
  engine::DisplayObjectPtr control;
  if (std::strcmp(type, "image") == 0 && LayoutAttr::text(child, "image").find("aloneBg") != std::string::npos) {
    // Lone backgrounds always come from the common atlas, whatever the element names. Built from
    // a copy, so the stored layout keeps its own text.
    pugi::xml_document copy;
    // The copy ends with this branch, so the control built from it must not hold on to its nodes.
    pugi::xml_node element = copy.append_copy(child);
    // pugixml cannot set the value of an absent attribute, so a missing one is added first.
    if (!element.attribute("file_name")) element.append_attribute("file_name");
    element.attribute("file_name").set_value("commonUi.fla");
    control = UIMediator::getInstance().buildControl(element, UIMediator::Place::InPanel);
  } else {
    control = UIMediator::getInstance().buildControl(child, UIMediator::Place::InPanel);
  }
  if (!control) return;
  addChild(control);
  // Children that share a name are all shown; the one built last is the one handed out.
  if (!control->name().empty()) mcObject[control->name()] = control;
}

void TPanel::addBoundsQuad(float w, float h) {
  auto quad = engine::Quad::create(w, h, 0x000000);
  quad->setAlpha(0);
  addChild(quad);
}

engine::DisplayObjectPtr TPanel::sonDisplay(const std::string& name) const {
  auto it = mcObject.find(name);
  return it == mcObject.end() ? nullptr : it->second;
}

void TPanel::dispose() {
  // Cleared first, so that sonDisplay() no longer hands out children that are being disposed.
  mcObject.clear();
  removeChildren(0, -1, true);
  engine::Sprite::dispose();
}

}  // namespace dorvane
