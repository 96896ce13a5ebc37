#pragma once
// One cart on the road in the own-cart list: its name, type, raids suffered, time left counted
// down once a second, and its income. The row's data names the cart by its place in
// BiaoProxy.tuobiaoArr (cartRow).

#include "application/view/ui/components/athletics/ABiaocheListItemView.h"

namespace dorvane {

class ATuoBiaoListItemView : public ABiaocheListItemView {
 public:
  explicit ATuoBiaoListItemView(pugi::xml_node panelXml = {});

 protected:
  const Carts& carts() const override;
  bool bindIncome() override;
  void showIncome(const BiaocheObject& cart) override;

 private:
  TTextPtr income1_, income2_, income3_;
};

}  // namespace dorvane
