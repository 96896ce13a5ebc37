#pragma once
// The layout text input: the toolkit's input in the embedded font at the element's size, colour
// and alignment, sized and touchable over its designed box. Length, accepted characters,
// password display and hints are set by each screen.

#include <memory>
#include <string>

#include "engine/ui/TextInput.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TInputText : public engine::TextInput, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  // The element's "font_size" as written.
  std::string font_size;

 private:
  LayoutPlacement placement_;
};

using TInputTextPtr = std::shared_ptr<TInputText>;

}  // namespace dorvane
