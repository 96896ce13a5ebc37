#pragma once
// A backpack row of one piece of equipment: the shared card-and-equipment row, given the backpack's way back.

#include <functional>
#include <memory>

#include "application/view/ui/common/CardAndEquipView.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"

namespace dorvane {

class EquipListItemClass : public BasicItemRenderer {
 public:
  EquipListItemClass(pugi::xml_node panelXml, std::function<void()> returnFun);
  ~EquipListItemClass() override;

  EquipPtr record() const;
  const CardAndEquipViewPtr& view() const { return view_; }

  void commitData() override;
  void dispose() override;

 protected:
  void showPanel() override;

 private:
  std::function<void()> returnFun_;
  CardAndEquipViewPtr view_;
};

}  // namespace dorvane
