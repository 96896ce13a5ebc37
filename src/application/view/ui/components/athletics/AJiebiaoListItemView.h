#pragma once
// One cart open to a raid: its escort's name, type, raids suffered, time left counted down once a
// second, and its income. The row's data names the cart by its place in BiaoProxy.jiebiaoArr
// (cartRow).

#include "application/view/ui/components/athletics/ABiaocheListItemView.h"

namespace dorvane {

class AJiebiaoListItemView : public ABiaocheListItemView {
 public:
  explicit AJiebiaoListItemView(pugi::xml_node panelXml = {});

 protected:
  const Carts& carts() const override;
  bool bindIncome() override;
  void showIncome(const BiaocheObject& cart) override;

 private:
  TTextPtr income_;
};

}  // namespace dorvane
