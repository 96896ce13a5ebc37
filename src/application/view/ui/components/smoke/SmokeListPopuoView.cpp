/*
 * Shows a limited offer with its goods, prices, time window and the player's money, and sends a
 * single draw when a card is tapped. What differs between offers sits in offer_, so a derived view
 * only passes other values to the second constructor. Nothing is built until the view reaches the
 * stage; build then binds the controls, spreads the panels and fills in the texts. The close
 * button path ends in the scene's function, while delPanel does the actual teardown.
 */
#include "application/view/ui/components/smoke/SmokeListPopuoView.h"

#include <cmath>

#include "application/GameConfig.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "engine/event/Event.h"
#include "system/utils/tools/UtilsDate.h"

namespace dorvane {

namespace {

void setPlain(const TTextPtr& text, long long value) {
  if (text) text->setText(std::to_string(value));
}

}  // namespace

SmokeListPopuoView::SmokeListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : SmokeListPopuoView(name, std::move(host), args,
                         Offer{kName, "smoke_panel", "SmokeListPopuoView", 4, true,
                               &SystemObject::storeGoodsStartDateLong, &SystemObject::storeGoodsEndDateLong}) {}

SmokeListPopuoView::SmokeListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                                       Offer offer)
    : FeatureSubView(name, std::move(host), args),
      offer_(offer),
      delFun_(args.fn<void()>("close")),
      ui_(offer.cls) {
  setName(offer_.cls);
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Only this view's own arrival counts, not an event from a child, and only the first one.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void SmokeListPopuoView::build() {
  // Set before any child is added, so an added event raised during the build cannot start a second
  // one.
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>(offer_.panel);
  double scale = 1;
  if (panel_) {
    addChild(panel_);
    scale = StaticFunctionClass::adaptive(*panel_, 2);
  }
  infoPanel_ = ui_.need<TPanel>(panel_, "info_panel");
  silverTxt_ = ui_.need<TText>(infoPanel_, "money1_txt");
  ingotTxt_ = ui_.need<TText>(infoPanel_, "money2_txt");
  startTxt_ = ui_.need<TText>(infoPanel_, "start_txt");
  endTxt_ = ui_.need<TText>(infoPanel_, "end_txt");
  cardPanel_ = ui_.need<TPanel>(panel_, "card_panel");
  downPanel_ = ui_.need<TPanel>(panel_, "down_panel");
  // Slots count from 0 and layout names from 1: slot 0 binds card1_btn, old1_txt and new1_txt.
  for (int i = 0; i < kSlots; ++i) {
    const std::string n = std::to_string(i + 1);
    cardBtns_[i] = ui_.need<TButton>(cardPanel_, "card" + n + "_btn");
    oldTxt_[i] = ui_.need<TText>(downPanel_, "old" + n + "_txt");
    newTxt_[i] = ui_.need<TText>(downPanel_, "new" + n + "_txt");
    if (cardBtns_[i]) conns_.push_back(cardBtns_[i]->triggeredSignal.add([this, i] { drawGoods(i); }));
  }
  spreadRows(scale);
  auto& tutorial = TutorialEventManager::getInstance();
  tutorial.WaitEventActionCallback("tutorial3", 1);
  tutorial.WaitEventActionCallback("tutorial3", 3);
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    // The user object can outlive this view, so it gets a weak pointer. After delPanel the
    // callback changes nothing, because refreshMoney tests closed_.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<SmokeListPopuoView>(weak.lock())) self->refreshMoney();
    };
  }
  refreshMoney();
  fillPrices();
  fillWindow();
}

// Shares the free height above the bottom bar equally: under the info panel, between cards and
// prices, and below the prices. With the bar at 900, a scale of 1.5, and heights of 100, 260 and
// 150, the bar lies at 600 in panel units, so 500 - 260 - 150 = 90 gives gaps of 30. With the info
// panel at 0, the cards go to 130 and the prices to 420.
void SmokeListPopuoView::spreadRows(double scale) {
  if (!infoPanel_ || !cardPanel_ || !downPanel_) return;
  const float f = static_cast<float>(scale > 0 ? scale : 1);
  // The bar's position is divided by the scale because the panels are placed in the scaled panel's
  // own units.
  const float height = BottomManager::getInstance().y() / f - infoPanel_->hheight;
  const float gap = std::floor((height - cardPanel_->hheight - downPanel_->hheight) / 3);
  cardPanel_->setY(infoPanel_->y() + infoPanel_->hheight + gap);
  downPanel_->setY(cardPanel_->y() + cardPanel_->hheight + gap);
}

void SmokeListPopuoView::fillPrices() {
  const GoodsProxy::GoodsList* list = GoodsProxy::getInstance().getType(offer_.goodsType);
  for (int i = 0; i < kSlots; ++i) {
    // A missing or short list leaves the slot null; its texts are not set and drawGoods ignores
    // its button.
    goods_[i] = list && static_cast<std::size_t>(i) < list->size() ? (*list)[static_cast<std::size_t>(i)] : nullptr;
    if (!goods_[i]) continue;
    // Prices show their digits without separators.
    if (oldTxt_[i]) {
      oldTxt_[i]->isStop = true;
      oldTxt_[i]->setText(std::to_string(goods_[i]->price));
    }
    if (newTxt_[i]) {
      newTxt_[i]->isStop = true;
      newTxt_[i]->setText(std::to_string(goods_[i]->effectivePrice()));
    }
  }
}

void SmokeListPopuoView::fillWindow() {
  const auto& system = GameConfig::getInstance().initSystemInfo;
  if (!system) return;
  auto& dates = UtilsDate::getInstance();
  // start and end are member pointers, so each offer reads its own pair of dates from the same
  // system object.
  if (startTxt_) startTxt_->setText(dates.getDateTimeUTF((*system).*offer_.start));
  if (endTxt_) endTxt_->setText(dates.getDateTimeUTF((*system).*offer_.end));
}

void SmokeListPopuoView::refreshMoney() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  setPlain(silverTxt_, user->money2);
  setPlain(ingotTxt_, user->money1);
}

void SmokeListPopuoView::drawGoods(int slot) {
  if (closed_ || slot < 0 || slot >= kSlots || !goods_[slot]) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  const GoodsObject& g = *goods_[slot];
  // This is the price shown in the new-price text, not the old one.
  const std::int64_t price = g.effectivePrice();
  // An ingots-only offer tests money1 whatever the goods say. For a price of 300 and priceType 2,
  // such an offer needs 300 in money1, while the other kind needs 300 in money2.
  const bool inIngots = offer_.ingotsOnly || g.priceType == 1;
  if (inIngots && user->money1 < price) {
    StaticFunctionClass::promptYuanBao();
    return;
  }
  if (!inIngots && g.priceType == 2 && user->money2 < price) {
    StaticFunctionClass::promptYinBi();
    return;
  }
  // Kind 1: an offer draw spends no free draw.
  ShopProxy::getInstance().sendChou(g.goodsId, 1, 1, offer_.name);
}

// Only asks the scene to close; without a close function in the arguments nothing happens.
void SmokeListPopuoView::close() {
  if (delFun_) delFun_();
}

void SmokeListPopuoView::delPanel() {
  if (closed_) return;
  // Set first, so a second call returns at once and late calls to refreshMoney or drawGoods do
  // nothing.
  closed_ = true;
  // The button listeners capture this, so they go before the children do.
  conns_.clear();
  added_.disconnect();
  if (!panel_) return;
  removeChildren(0, -1, true);
  panel_.reset();
}

}  // namespace dorvane
