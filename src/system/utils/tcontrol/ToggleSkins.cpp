/*
 * Dresses a toggle from its layout element: the name first, then two state skins from one atlas,
 * then size, scale and minimum touch size. "img_name" merely switches this on; the pictures come
 * from "btnUp_imgName" and "btnDown_imgName".
 */
#include "system/utils/tcontrol/ToggleSkins.h"

#include "engine/display/Image.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void ToggleSkins::apply(engine::ToggleButton& toggle, pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) toggle.setName(LayoutAttr::text(xml, "name"));
  if (!LayoutAttr::given(xml, "img_name")) return;
  const std::string atlas = LayoutAttr::atlasOf(xml);
  UIMediator& ui = UIMediator::getInstance();
  // A region that is not found leaves that state's skin as it was, while the size and scale below
  // still apply.
  if (auto up = ui.getTexture(LayoutAttr::text(xml, "btnUp_imgName"), atlas)) toggle.setUpSkin(engine::Image::create(up));
  if (auto down = ui.getTexture(LayoutAttr::text(xml, "btnDown_imgName"), atlas))
    toggle.setSelectedUpSkin(engine::Image::create(down));
  const float w = LayoutAttr::number(xml, "width"), h = LayoutAttr::number(xml, "height");
  toggle.setSize(w, h);
  // Scales as written: the editor always writes both, and a missing one reads as 0.
  toggle.setScaleX(LayoutAttr::number(xml, "scalex"));
  toggle.setScaleY(LayoutAttr::number(xml, "scaley"));
  toggle.setMinTouchSize(w, h);
}

}  // namespace dorvane
