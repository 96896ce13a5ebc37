#pragma once
// A row of the recharge welfare list: the bonus's name, icon and description. A tap only
// selects it.

#include <memory>

#include "application/view/ui/common/CommonView.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class RechangeFareListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kHeadX = 23;
  static constexpr float kHeadY = 22;

  explicit RechangeFareListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  const TTextPtr& nameText() const { return name_; }
  const TTextPtr& depictText() const { return depict_; }

 protected:
  void showPanel() override;

 private:
  TTextPtr name_, depict_;
  std::shared_ptr<CommonView> head_;
};

}  // namespace dorvane
