/*
 * Shows one goods row of the exchange and carries out the purchase. The row data holds just a
 * goods id; commitData looks the goods up and fills the price, the description and, through
 * showView, the icon and name. A tap goes to exchange, which checks the player's money3 and sends
 * the order, and the reply announces the award and redraws the row if it still shows the same
 * goods.
 */
#include "application/view/ui/components/pvpRank/PvpPkAwardListItemView.h"

#include <cstdio>

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ItemProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/connection/FontAward.h"
#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/common/WidgetSupport.h"
#include "engine/data/Json.h"

namespace dorvane {

PvpPkAwardListItemView::PvpPkAwardListItemView(pugi::xml_node panelXml) : BasicItemRenderer(panelXml) {}

PvpPkAwardListItemView::~PvpPkAwardListItemView() = default;

void PvpPkAwardListItemView::showPanel() {
  iconSlot_ = itemPanel->sonDisplayAs<TPanel>("rfCardImg_panel");
  itemTxt_ = itemPanel->sonDisplayAs<TText>("item_txt");
  shengwTxt_ = itemPanel->sonDisplayAs<TText>("shengw_txt");
  explainTxt_ = itemPanel->sonDisplayAs<TText>("explain_txt");
  awardNumTxt_ = itemPanel->sonDisplayAs<TText>("awardNum_txt");
  button_ = itemPanel->sonDisplayAs<TButton>("pvpPKAward_btn");
  if (!iconSlot_ || !itemTxt_ || !shengwTxt_ || !explainTxt_ || !awardNumTxt_ || !button_)
    std::fprintf(stderr, "[pvpRank] an exchange row template lacks a control\n");
  if (explainTxt_) explainTxt_->setWordWrap(true);
  if (awardNumTxt_) awardNumTxt_->setVisible(false);
  icon_ = std::make_shared<CommonView>();
  icon_->setName("award_icon");
  if (iconSlot_) {
    iconSlot_->addChild(icon_);
    // The box is drawn at its own size; the slot decides it.
    const float w = icon_->width();
    // An icon of no width is left unscaled to avoid dividing by zero. A slot 90 wide and an icon
    // 120 wide give a scale of 0.75.
    if (w > 0) icon_->setScale(iconSlot_->wwidth / w);
  }
  if (button_) conns_.push_back(button_->triggeredSignal.add([this] { exchange(); }));
}

// Looked up anew at each call instead of being stored, so the row always works with the goods its
// present data names.
GoodsPtr PvpPkAwardListItemView::goods() const {
  return GoodsProxy::getInstance().getGoods(engine::readInt(data(), "goodsId"));
}

void PvpPkAwardListItemView::commitData() {
  if (!itemPanel) return;
  const GoodsPtr g = goods();
  if (!g) return;
  showView(g->card);
  // The qualified call runs Label's own setText and bypasses any override in TText.
  if (shengwTxt_) shengwTxt_->engine::Label::setText(std::to_string(g->effectivePrice()));
  if (explainTxt_) explainTxt_->setText(g->goodsDescription);
}

// Only the first two comma fields count, the kind and the id. From "0,12,5;1,30,1" the row shows
// item 12, although the goods hold a second entry. Kind 0 is an item, 1 a card and 2 an equip;
// with fewer fields or another kind the icon and name stay untouched. A known kind whose id is not
// found gives an empty name.
void PvpPkAwardListItemView::showView(const std::string& card) {
  const auto fields = WidgetSupport::split(card, ',');
  if (fields.size() < 2) return;
  const long long kind = WidgetSupport::toNumber(fields[0]);
  const long long id = WidgetSupport::toNumber(fields[1]);
  std::string name;
  if (kind == 0) {
    auto item = ItemProxy::getInstance().getItem(id);
    if (icon_) icon_->setItem(item);
    if (item) name = item->propName;
  } else if (kind == 1) {
    auto c = CardProxy::getInstance().getCard(id);
    if (icon_) icon_->setCard(c);
    if (c) name = c->cardName;
  } else if (kind == 2) {
    auto e = EquipProxy::getInstance().getEquip(id);
    if (icon_) icon_->setEquip(e);
    if (e) name = e->equipName;
  } else {
    return;
  }
  if (itemTxt_) itemTxt_->setText(name);
}

void PvpPkAwardListItemView::exchange() {
  const GoodsPtr g = goods();
  if (!g) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const std::int64_t price = g->effectivePrice();
  // Having exactly the price is enough: at a price of 500, a player with 500 may buy and one with
  // 499 gets the message. A missing user record counts as too little.
  if (!user || price > user->money3) {
    FontAward::getInstance().msg(std::string(kTooLittle));
    return;
  }
  const int goodsId = g->goodsId;
  std::weak_ptr<PvpPkAwardListItemView> weak = std::static_pointer_cast<PvpPkAwardListItemView>(shared_from_this());
  // The contents are copied into the callback, so the award is announced even when the row is gone
  // by the time of the reply. The row itself is held weakly and must still show the goods that
  // were bought.
  ShopProxy::getInstance().sendBuyItem(goodsId, [weak, goodsId, contents = g->card] {
    FontAward::getInstance().start(nlohmann::json(WidgetSupport::split(contents, ';')), 1);
    // The row may show other goods by now.
    if (auto self = weak.lock(); self && self->goods() && self->goods()->goodsId == goodsId) self->commitData();
  });
}

TTextPtr PvpPkAwardListItemView::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

void PvpPkAwardListItemView::dispose() {
  // The button's connection goes first, so no tap can start an exchange while the row is being
  // taken down.
  conns_.clear();
  if (icon_) icon_->dispose();
  icon_.reset();
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
