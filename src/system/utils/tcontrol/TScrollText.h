#pragma once
// The layout scrolling text: the toolkit's scrolling text in the embedded font at the element's
// size, colour and alignment with leading 8. The element's own text is never shown: screens set
// theirs. Text from the server or other players must go through escapeHtml before it joins an
// HTML text, so that it cannot add links or markup.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/ScrollText.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TScrollText : public engine::ScrollText, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  // Shows an HTML text built by the client.
  void setHtmlText(const std::string& html);
  // &, <, >, " and ' as entities.
  static std::string escapeHtml(std::string_view text);

  std::string font_size;

 private:
  LayoutPlacement placement_;
};

using TScrollTextPtr = std::shared_ptr<TScrollText>;

}  // namespace dorvane
