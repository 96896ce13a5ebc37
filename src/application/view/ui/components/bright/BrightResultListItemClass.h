#pragma once
// One gained item of the sweep result: its icon under the row's own pictures. The row's data is
// {"card": id} or {"equip": id}.

#include <pugixml.hpp>

#include "application/view/ui/components/armedEquip/ArmedEquipView.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"

namespace dorvane {

class BrightResultListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowHeight = 140;

  explicit BrightResultListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;

  const ArmedEquipViewPtr& icon() const { return icon_; }

 protected:
  void showPanel() override;

 private:
  ArmedEquipViewPtr icon_;
};

}  // namespace dorvane
