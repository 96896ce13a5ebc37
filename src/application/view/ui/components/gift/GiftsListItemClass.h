#pragma once
// One gift of the gift box: its title, the day it came (device time), its rewards side by side
// and the claim button. The row's data is {"index"} into the list the box read last.

#include <functional>
#include <memory>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "application/vo/object/GiftObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class GiftsListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowPitch = 180;
  static constexpr int kColumns = 4;

  GiftsListItemClass(pugi::xml_node panelXml, std::function<GiftPtr(int)> giftAt);

  // The box's list refresh, run after a successful claim.
  std::function<void()> changeFun;

  void commitData() override;
  void dispose() override;
  void claim();

  const GiftPtr& gift() const { return gift_; }
  const std::vector<AwardViewPtr>& awards() const { return awards_; }

 protected:
  void showPanel() override;

 private:
  std::function<GiftPtr(int)> giftAt_;
  GiftPtr gift_;
  TTextPtr title_, date_;
  TScrollContainerPtr box_;
  TButtonPtr get_;
  std::vector<AwardViewPtr> awards_;
  engine::Connection tap_;
};

}  // namespace dorvane
