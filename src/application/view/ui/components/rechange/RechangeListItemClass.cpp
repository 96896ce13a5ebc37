/*
 * Fills a recharge product row from the product table and starts the payment on a tap. The row
 * data carries a payId, which commitData and pay each resolve through product() when they run, so
 * the row caches no product. showPanel looks up the template's controls first, and commitData then
 * writes to those that were found.
 */
#include "application/view/ui/components/rechange/RechangeListItemClass.h"

#include <cmath>
#include <cstdio>

#include "application/model/RechangeProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

RechangeListItemClass::RechangeListItemClass(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

void RechangeListItemClass::showPanel() {
  ingotTxt_ = itemPanel->sonDisplayAs<TText>("money1_txt");
  priceTxt_ = itemPanel->sonDisplayAs<TText>("money2_txt");
  depictTxt_ = itemPanel->sonDisplayAs<TText>("depict_txt");
  payBtn_ = itemPanel->sonDisplayAs<TButton>("rechange_btn");
  if (!ingotTxt_ || !priceTxt_ || !depictTxt_ || !payBtn_)
    std::fprintf(stderr, "[recharge] the product row template lacks a control\n");
  if (depictTxt_) depictTxt_->setWordWrap(true);
  head_ = std::make_shared<CommonView>();
  head_->setName("pay_head");
  head_->setPosition(kHeadX, kHeadY);
  itemPanel->addChild(head_);
  if (payBtn_) conns_.push_back(payBtn_->triggeredSignal.add([this] { pay(); }));
}

RechangePtr RechangeListItemClass::product() const {
  return RechangeProxy::getInstance().getRechangeItem(engine::readInt(data(), "payId"));
}

// 98.5 prints as "98.50" and is trimmed to "98.5"; 100.001 prints as "100.00" and ends as "100",
// because the zero trimming stops at the point and cannot eat the whole digits. The 1e15 limit
// keeps the cast within the range of long long.
std::string RechangeListItemClass::priceText(double money) {
  if (std::floor(money) == money && std::fabs(money) < 1e15) return std::to_string(static_cast<long long>(money));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", money);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void RechangeListItemClass::commitData() {
  if (!itemPanel) return;
  const RechangePtr p = product();
  // When the lookup yields no product, the row keeps the texts and icon it had.
  if (!p) return;
  if (ingotTxt_) ingotTxt_->setText(std::to_string(p->vcion));
  if (priceTxt_) priceTxt_->setText(priceText(p->money));
  if (depictTxt_) depictTxt_->setText(p->description);
  if (head_) head_->addHead(p->payIcon);
}

void RechangeListItemClass::pay() {
  const RechangePtr p = product();
  if (!p) return;
  RechangeProxy::getInstance().sendPay(
      Payload().with("payId", p->payId).with("money", p->money).with("payName", p->payName));
}

TTextPtr RechangeListItemClass::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

void RechangeListItemClass::dispose() {
  conns_.clear();
  head_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
