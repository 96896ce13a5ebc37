/*
 * Supplies the raid list's carts and the single income text to the shared cart row, which does the
 * lookup and the countdown.
 */
#include "application/view/ui/components/athletics/AJiebiaoListItemView.h"

#include "application/model/BiaoProxy.h"

namespace dorvane {

AJiebiaoListItemView::AJiebiaoListItemView(pugi::xml_node panelXml) : ABiaocheListItemView(panelXml, "raid") {}

const ABiaocheListItemView::Carts& AJiebiaoListItemView::carts() const { return BiaoProxy::getInstance().jiebiaoArr; }

bool AJiebiaoListItemView::bindIncome() {
  income_ = itemPanel->sonDisplayAs<TText>("income_txt");
  // A false result makes the base report an incomplete template.
  return income_ != nullptr;
}

void AJiebiaoListItemView::showIncome(const BiaocheObject& cart) { show(income_, cart.expressDesc); }

}  // namespace dorvane
