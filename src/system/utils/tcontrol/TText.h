#pragma once
// The text label of the layout: the embedded font "nameFont" at the element's size and colour,
// 10 points taller than designed, taking no touches. Whole numbers set into it get "," thousands
// separators unless isStop is set.

#include <memory>
#include <string>

#include "engine/ui/Label.h"
#include "system/utils/tcontrol/data/LayoutPlacement.h"
#include "system/utils/tcontrol/iinterface/IControl.h"

namespace dorvane {

class TText : public engine::Label, public IControl {
 public:
  void setControlInfo(pugi::xml_node xml) override;

  // Shows the text, with separators where they apply. Hides the label's own setter, which shows
  // a text unchanged.
  void setText(const std::string& text);

  // The text with separators: a whole number other than zero (digits after at most one leading
  // sign, no "."), its digits as written cut in threes from the right. Anything else unchanged.
  static std::string withSeparators(const std::string& text, bool* applied = nullptr);

  // The element's "font_size" as written; screens measure texts with it.
  std::string font_size;
  bool isStop = false;
  // Whether the text last set was shown with separators.
  bool isCut = false;

  // Disposes and removes a filter a screen put on the label, then removes the children.
  void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

 private:
  LayoutPlacement placement_;
};

using TTextPtr = std::shared_ptr<TText>;

}  // namespace dorvane
