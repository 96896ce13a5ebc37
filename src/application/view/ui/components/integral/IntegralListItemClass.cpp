/*
 * Shows one goods of the points shop and buys it on a tap. showPanel looks up the controls,
 * commitData turns the row's goodsId into a goods, and redraw paints cost, award and button from
 * that goods and the user's points. A completed purchase floats the award and calls the callback
 * the cell was built with, because spent points can change what other cells can afford.
 */
#include "application/view/ui/components/integral/IntegralListItemClass.h"

#include <cstdio>
#include <string>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "application/view/ui/components/signin/AwardStrip.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// Without a user object the points count as 0, so goods that cost anything are out of reach.
std::int64_t points() {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  return user ? user->money4 : 0;
}

}  // namespace

IntegralListItemClass::IntegralListItemClass(pugi::xml_node panelXml, std::function<void()> redrawAll)
    : BasicItemRenderer(panelXml), redrawAll_(std::move(redrawAll)) {}

void IntegralListItemClass::showPanel() {
  cost_ = itemPanel->sonDisplayAs<TText>("jifen_txt");
  box_ = itemPanel->sonDisplayAs<TPanel>("box_panel");
  btn_ = itemPanel->sonDisplayAs<TButton>("duihuan_btn");
  if (!cost_ || !box_ || !btn_) std::fprintf(stderr, "[integral] a points cell template lacks a control\n");
  if (btn_) tap_ = btn_->triggeredSignal.add([this] { exchange(); });
}

void IntegralListItemClass::commitData() {
  if (!itemPanel) return;
  goods_ = GoodsProxy::getInstance().getGoods(engine::readInt(data(), "goodsId"));
  redraw();
}

bool IntegralListItemClass::affordable() const { return goods_ && points() >= cost(); }

void IntegralListItemClass::redraw() {
  if (!goods_) return;
  if (cost_) cost_->engine::Label::setText(std::to_string(cost()));
  if (box_) {
    // redraw runs again after an exchange, so the old award goes first or the views would pile up
    // in the box.
    box_->removeChildren(0, -1, true);
    award_ = std::make_shared<AwardView>();
    award_->setFileName(box_->fileName);
    box_->addChild(award_);
    // A goods of several entries shows its first: the cell has room for one.
    const auto entries = AwardStrip::entries(goods_->card);
    // An entry such as "3,1001,5" becomes setType(3, 1001, 5); with fewer than three parts the
    // award view gets no type.
    const auto parts = WidgetSupport::split(entries.empty() ? std::string() : entries.front(), ',');
    if (parts.size() >= 3)
      award_->setType(static_cast<int>(WidgetSupport::toNumber(parts[0])), WidgetSupport::toNumber(parts[1]),
                      static_cast<int>(WidgetSupport::toNumber(parts[2])));
  }
  if (btn_) btn_->isOk(affordable());
}

void IntegralListItemClass::exchange() {
  if (!affordable()) return;
  const std::string card = goods_->card;
  // The callback copies the card and redrawAll instead of holding this, because the cell may be
  // disposed before the purchase completes.
  auto redrawAll = redrawAll_;
  ShopProxy::getInstance().sendBuyItem(goods_->goodsId, [card, redrawAll] {
    FontAward::getInstance().start(AwardStrip::floating(card), 1);
    if (redrawAll) redrawAll();
  });
}

void IntegralListItemClass::dispose() {
  // The tap handler holds a bare this, so it is cut before the rest is taken down.
  tap_.disconnect();
  if (box_) box_->removeChildren(0, -1, true);
  award_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
