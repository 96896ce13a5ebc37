/*
 * Fills in what the shared cart row leaves to its subclass: which cart list it reads and how an
 * income is laid over three labels.
 */
#include "application/view/ui/components/athletics/ATuoBiaoListItemView.h"

#include "application/model/BiaoProxy.h"

namespace dorvane {

ATuoBiaoListItemView::ATuoBiaoListItemView(pugi::xml_node panelXml) : ABiaocheListItemView(panelXml, "cart") {}

const ABiaocheListItemView::Carts& ATuoBiaoListItemView::carts() const { return BiaoProxy::getInstance().tuobiaoArr; }

// False as soon as one label is missing from the row template.
bool ATuoBiaoListItemView::bindIncome() {
  income1_ = itemPanel->sonDisplayAs<TText>("income1_txt");
  income2_ = itemPanel->sonDisplayAs<TText>("income2_txt");
  income3_ = itemPanel->sonDisplayAs<TText>("income3_txt");
  return income1_ && income2_ && income3_;
}

void ATuoBiaoListItemView::showIncome(const BiaocheObject& cart) {
  // Every label is cleared first, since a refilled row could otherwise keep text from the other
  // layout.
  for (const TTextPtr& t : {income1_, income2_, income3_}) show(t, "");
  // An income in two parts takes the lower two lines.
  if (cart.descSub.empty()) {
    show(income1_, cart.expressDesc);
  } else {
    show(income2_, cart.expressDesc);
    show(income3_, cart.descSub);
  }
}

}  // namespace dorvane
