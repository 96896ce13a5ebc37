#pragma once
// What the rows of the athletics lists share: the highlight of the list's chosen row (the row
// template's "pitchup_Image") and the look-up of a row's texts by name.

#include <string>

#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class AthleticsListItemView : public BasicItemRenderer {
 public:
  TTextPtr text(const std::string& name) const;
  bool highlighted() const;

 protected:
  explicit AthleticsListItemView(pugi::xml_node panelXml);

  // Fetches the highlight and shows it as the list's choice stands; false when the template
  // lacks it.
  bool bindHighlight();
  void showHighlight();
  void owner_changeHandler() override { showHighlight(); }
  static void show(const TTextPtr& text, const std::string& value);

 private:
  TImagePtr pitchup_;
};

}  // namespace dorvane
