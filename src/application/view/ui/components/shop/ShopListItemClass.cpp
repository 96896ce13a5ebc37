/*
 * Shows one goods of a shop list and carries out its purchase. The row's data holds only the goods
 * id, and the goods is looked up again for each redraw, purchase and preview. showPanel() binds
 * the controls and connects the taps, commitData() redraws for new data, and buy() tests the
 * goods, sends the request and handles the reply. giftRow_ selects between the two kinds of row at
 * each point where they differ.
 */
#include "application/view/ui/components/shop/ShopListItemClass.h"

#include <cstdio>
#include <string>

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/connection/FontAward.h"
#include "application/utils/effect/GrayScaleFilter.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// Cuts the text at semicolons and drops empty pieces: "a;;b;" gives "a" and "b", and an empty text
// gives an empty list. After a final semicolon start equals the text's size, which substr()
// accepts and answers with an empty piece.
std::vector<std::string> splitEntries(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(';', start);
    const std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!entry.empty()) out.push_back(entry);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

ShopListItemClass::ShopListItemClass(pugi::xml_node panelXml) : ShopListItemClass(panelXml, true) {}

ShopListItemClass::ShopListItemClass(pugi::xml_node panelXml, bool giftRow)
    : BasicItemRenderer(panelXml), giftRow_(giftRow) {}

void ShopListItemClass::showPanel() {
  nameTxt_ = itemPanel->sonDisplayAs<TText>("name_txt");
  oldPriceTxt_ = itemPanel->sonDisplayAs<TText>("oldSprice_txt");
  priceTxt_ = itemPanel->sonDisplayAs<TText>("sprice_txt");
  depictTxt_ = itemPanel->sonDisplayAs<TText>("depict_txt");
  soldOut_ = itemPanel->sonDisplayAs<TImage>("yigoumai_Image");
  buyBtn_ = itemPanel->sonDisplayAs<TButton>("buy_btn");
  // An absent control is only reported; the row goes on with the others, so later uses must test
  // each pointer.
  if (!nameTxt_ || !oldPriceTxt_ || !priceTxt_ || !depictTxt_ || !soldOut_ || !buyBtn_)
    std::fprintf(stderr, "[shop] a goods row template lacks a control\n");
  if (depictTxt_) depictTxt_->setWordWrap(true);
  icon_ = std::make_shared<GoodsView>();
  icon_->setName("goods_icon");
  icon_->setPosition(kIconX, kIconY);
  itemPanel->addChild(icon_);
  // The callbacks hold a bare this, so the connections must not outlive the row; dispose() clears
  // them.
  if (buyBtn_) conns_.push_back(buyBtn_->triggeredSignal.add([this] { buy(); }));
  if (giftRow_) conns_.push_back(icon_->triggeredSignal.add([this] { previewContents(); }));
}

GoodsPtr ShopListItemClass::goods() const {
  return GoodsProxy::getInstance().getGoods(engine::readInt(data(), "goodsId"));
}

void ShopListItemClass::commitData() {
  if (!itemPanel) return;
  if (auto g = goods()) redraw(*g);
}

void ShopListItemClass::redraw(const GoodsObject& g) {
  if (nameTxt_) nameTxt_->setText(g.goodsName);
  // The qualified call goes straight to Label's setText(), past any version TText has of its own.
  if (oldPriceTxt_) oldPriceTxt_->engine::Label::setText(std::to_string(g.price));
  if (priceTxt_) priceTxt_->engine::Label::setText(std::to_string(g.effectivePrice()));
  if (depictTxt_) depictTxt_->setText(g.goodsDescription);
  if (icon_) {
    if (giftRow_) icon_->addItem(g.goodsIcon);
    else icon_->setItemArr(g.card);
  }
  // Only exactly 0 counts as sold out; a negative buyNum keeps the button on show.
  const bool soldOut = g.buyNum == 0;
  if (soldOut_) soldOut_->setVisible(soldOut);
  if (!buyBtn_) return;
  buyBtn_->setVisible(!soldOut);
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // Without a user the rank counts as 0, so a goods that asks for level 1 or more greys.
  const int rank = user ? user->rank() : 0;
  // Grey is a look only: the button still takes taps, and buy() tests again.
  if (rank < g.userRank) GrayScaleFilter::getInstance().setfiltersFun(*buyBtn_);
  else GrayScaleFilter::getInstance().delfiltersFun(*buyBtn_);
}

bool ShopListItemClass::isGrey() const { return buyBtn_ && buyBtn_->filter() != nullptr; }

TTextPtr ShopListItemClass::text(const std::string& name) const {
  return itemPanel ? itemPanel->sonDisplayAs<TText>(name) : nullptr;
}

void ShopListItemClass::buy() {
  const auto g = goods();
  if (!g || g->buyNum == 0) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  // This comes before the payment test, so a gift refused for its level never reaches canPay(). An
  // items row skips it and goes on even when its button is grey.
  if (giftRow_ && user && user->rank() < g->userRank) {
    StaticFunctionClass::promptMsg("您VIP还没达到" + std::to_string(g->userRank) + "级,充值可以享受更多的VIP服务哟！");
    return;
  }
  if (!ShopProxy::canPay(*g)) return;
  const int goodsId = g->goodsId;
  // The row may be recycled or gone when the reply comes; it redraws only while it shows the goods.
  std::weak_ptr<ShopListItemClass> weak = std::static_pointer_cast<ShopListItemClass>(shared_from_this());
  // The contents are copied into the callback, so the award can float even when the row is gone;
  // only the redraw needs the row.
  ShopProxy::getInstance().sendBuyItem(goodsId, [weak, goodsId, contents = g->card] {
    FontAward::getInstance().start(nlohmann::json(splitEntries(contents)), 1);
    if (auto self = weak.lock()) self->bought(goodsId);
  });
}

void ShopListItemClass::bought(int goodsId) {
  if (!giftRow_ || !itemPanel) return;
  if (auto g = goods(); g && g->goodsId == goodsId) redraw(*g);
}

// Sends the contents as one uncut string. ShopPreviewListPopuoView reads the same "award" and
// "title" keys and does the cutting.
void ShopListItemClass::previewContents() {
  const auto g = goods();
  if (!g) return;
  GameSignals::shopSelectViewSignal.dispatch(
      Payload::named("shop_preview_view").with("award", g->card).with("title", g->goodsName));
}

void ShopListItemClass::dispose() {
  // The taps go first, so none can reach a row that is being taken down; the filter goes while the
  // button is still at hand.
  conns_.clear();
  if (buyBtn_) GrayScaleFilter::getInstance().delfiltersFun(*buyBtn_);
  BasicItemRenderer::dispose();
}

}  // namespace dorvane
