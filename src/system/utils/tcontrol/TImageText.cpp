/*
 * Draws a text as one picture per decoded character, each looked up in the atlas by a name built
 * around that character. Every redraw empties the batch first and places the pictures from the
 * layout width.
 */
#include "system/utils/tcontrol/TImageText.h"

#include <vector>

#include "engine/display/Image.h"
#include "engine/ui/Utf8.h"
#include "system/utils/tcontrol/UIMediator.h"
#include "system/utils/tcontrol/data/LayoutAttr.h"

namespace dorvane {

void TImageText::setControlInfo(pugi::xml_node xml) {
  if (LayoutAttr::given(xml, "name")) setName(LayoutAttr::text(xml, "name"));
  fileName_ = LayoutAttr::atlasOf(xml);
  width_ = LayoutAttr::number(xml, "width");
  height_ = LayoutAttr::number(xml, "height");
  placement_.arm(*this, LayoutAttr::number(xml, "x"), LayoutAttr::number(xml, "y"));
}

void TImageText::setText(const std::string& text) {
  text_ = text;
  if (imgName.empty()) return;
  reset();
  const std::vector<char32_t> chars = engine::Utf8::decode(text);
  const float n = static_cast<float>(chars.size());
  UIMediator& ui = UIMediator::getInstance();
  for (std::size_t i = 0; i < chars.size(); ++i) {
    std::string character;
    engine::Utf8::append(character, chars[i]);
    auto texture = ui.getTexture(imgName + character + imgType, fileName_);
    // A missing picture leaves its slot blank, as i and n still count the character.
    if (!texture) continue;
    const float w = texture->width(), k = static_cast<float>(i);
    float x = w * k;
    // The formulas apply the current picture's width to the whole row, so they expect equally wide
    // pictures. Three pictures of 20 in a width of 100 leave gaps of 10 and stand at 10, 40 and
    // 70; right-aligned they stand at 40, 60 and 80.
    if (hAlign == "center") {
      const float gap = (width_ - w * n) / (n + 1);
      x = w * k + gap * (k + 1);
    } else if (hAlign == "right") {
      x = (width_ - w * n) + w * k;
    }
    engine::Image picture(texture);
    picture.setPosition(x, 0);
    addImage(picture);
  }
}

}  // namespace dorvane
