#pragma once
// One possible item of the sweep popup: the item's icon, from its id (a card, else an equipment).

#include <pugixml.hpp>

#include "application/view/ui/components/armedEquip/ArmedEquipView.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"

namespace dorvane {

class TollgateShowListItemClass : public BasicItemRenderer {
 public:
  explicit TollgateShowListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;

  const ArmedEquipViewPtr& icon() const { return icon_; }

 protected:
  void showPanel() override;

 private:
  ArmedEquipViewPtr icon_;
};

}  // namespace dorvane
