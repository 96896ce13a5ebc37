#pragma once
// A row of the VIP level preview: the level and the recharged total that reaches it, shown
// without digit grouping.

#include "application/vo/object/VipObject.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class VipPreviewListItemClass : public BasicItemRenderer {
 public:
  explicit VipPreviewListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;

  const TTextPtr& levelText() const { return level_; }
  const TTextPtr& moneyText() const { return money_; }

 protected:
  void showPanel() override;

 private:
  TTextPtr level_, money_;
};

}  // namespace dorvane
