#pragma once
// A product row of the recharge list: the ingots it gives, its price, its description, its icon
// and the pay button, which hands the product to the payment start and does nothing else.

#include <string>
#include <vector>

#include "application/view/ui/common/CommonView.h"
#include "application/vo/object/RechangeObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class RechangeListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kHeadX = 13;
  static constexpr float kHeadY = 13;

  explicit RechangeListItemClass(pugi::xml_node panelXml = {});

  void commitData() override;
  void dispose() override;

  // The row's product: data {"payId"} looked up in the product table.
  RechangePtr product() const;
  void pay();

  // A price in yuan: no fraction when it is whole (98.0 shows as 98).
  static std::string priceText(double money);

  TTextPtr text(const std::string& name) const;
  const TButtonPtr& payButton() const { return payBtn_; }
  const std::shared_ptr<CommonView>& head() const { return head_; }

 protected:
  void showPanel() override;

 private:
  TTextPtr ingotTxt_, priceTxt_, depictTxt_;
  TButtonPtr payBtn_;
  std::shared_ptr<CommonView> head_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
