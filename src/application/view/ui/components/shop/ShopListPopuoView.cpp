/*
 * Runs the shop screen: its layout, its tabs, and the draw and recharge taps. Reaching the stage
 * runs build() once, which binds the controls, makes the captions and shares out the height before
 * it selects a tab, because selectTab() needs the captions and the list height. The money texts
 * are refreshed at the end of build() and through the user's reBound callback. Once delPanel() has
 * set closed_, tab changes, draws, recharge taps and money updates return at once.
 */
#include "application/view/ui/components/shop/ShopListPopuoView.h"

#include <cmath>
#include <string>

#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/model/ShopProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/shop/ShopGiftListPopuoView.h"
#include "application/view/ui/components/shop/ShopItemListPopuoView.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Between the banner and a goods list.
constexpr float kListBelowBanner = 10;
constexpr float kListShorter = 20;
constexpr int kSlots = 3;

void setPlain(const TTextPtr& text, long long value) {
  // Amounts show as plain digits, without separators.
  if (text) text->engine::Label::setText(std::to_string(value));
}

}  // namespace

ShopListPopuoView::ShopListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args), data_(args), delFun_(args.fn<void()>("close")) {
  setName("ShopListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void ShopListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("shopTwo_panel");
  if (panel_) {
    addChild(panel_);
    scale_ = StaticFunctionClass::adaptive(*panel_, 2);
  }
  bindControls();
  strip_ = std::make_shared<engine::Sprite>();
  strip_->setName("caption_strip");
  // The captions stand at x 0, 256 and 512 in the strip. Caption i belongs to draw button i, and
  // drawGoods(i) takes its goods from that caption.
  for (int i = 0; i < kSlots; ++i) {
    captions_[i] = std::make_shared<ShopDescriptionView>();
    captions_[i]->setX(ShopDescriptionView::kWidth * static_cast<float>(i));
    strip_->addChild(captions_[i]);
  }
  if (panel_) panel_->addChild(strip_);
  shareHeight();
  if (tabBar_) {
    // Set before the index below, so a selection that the bar reports at once is not lost.
    tabBar_->downFun = [this](int tab) { selectTab(tab); };
    const int index = openIndex(data_);
    // An index outside the bar's tabs falls back to the first: with three tabs, both 3 and -1 open
    // tab 0.
    tabBar_->setSelectedIndex(index >= 0 && index < tabBar_->numTabs() ? index : 0);
  } else {
    selectTab(0);
  }
  auto& tutorial = TutorialEventManager::getInstance();
  tutorial.WaitEventActionCallback("tutorial3", 1);
  tutorial.WaitEventActionCallback("tutorial3", 3);
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    // The slot outlives the screen: a closed screen is left alone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<ShopListPopuoView>(weak.lock())) self->refreshMoney();
    };
  }
  refreshMoney();
}

int ShopListPopuoView::openIndex(const Payload& data) { return engine::readInt(data.plain(), "index", 0); }

void ShopListPopuoView::bindControls() {
  infoPanel_ = ui_.need<TPanel>(panel_, "info_panel");
  silverTxt_ = ui_.need<TText>(infoPanel_, "money1_txt");
  ingotTxt_ = ui_.need<TText>(infoPanel_, "money2_txt");
  cardPanel_ = ui_.need<TPanel>(panel_, "card_panel");
  for (int i = 0; i < kSlots; ++i) cardBtns_[i] = ui_.need<TButton>(cardPanel_, "card" + std::to_string(i + 1) + "_btn");
  banner_ = ui_.need<TImage>(panel_, "guanggao");
  tabBar_ = ui_.need<TTabBar>(panel_, "tetle_TabBar");
  rechargeBtn_ = ui_.need<TButton>(panel_, "rechang_btn");
  for (int i = 0; i < kSlots; ++i)
    if (cardBtns_[i]) conns_.push_back(cardBtns_[i]->triggeredSignal.add([this, i] { drawGoods(i); }));
  if (rechargeBtn_) conns_.push_back(rechargeBtn_->triggeredSignal.add([this] { openRecharge(); }));
}

// Leaves three equal gaps: above the draw buttons, between them and the captions, and below the
// captions. The bar's y is divided by the panel's scale to bring it into panel units. With the bar
// at 1600, scale 2, the banner's bottom at 200 and buttons 400 high, 600 is free; the gap is (600
// - 400 - 80) / 3 = 40, so the buttons go to 240 and the captions to 680.
void ShopListPopuoView::shareHeight() {
  const float barTop = BottomManager::getInstance().y();
  const float bannerTop = banner_ ? banner_->y() : 0;
  bannerBottom_ = bannerTop + (banner_ ? banner_->hheight : 0);
  const float height = barTop / static_cast<float>(scale_ > 0 ? scale_ : 1) - bannerBottom_;
  const float drawH = cardPanel_ ? cardPanel_->hheight : 0;
  const float gap = std::floor((height - drawH - ShopDescriptionView::kHeight) / 3);
  if (cardPanel_) cardPanel_->setY(bannerBottom_ + gap);
  strip_->setY(bannerBottom_ + gap + drawH + gap);
  // A list starts 10 below the banner, so 20 less leaves another 10 above the bar: in the numbers
  // above it is 580 high and runs from 210 to 790.
  listHeight_ = height - kListShorter;
}

void ShopListPopuoView::placeList(engine::DisplayObject& list) const {
  const float width = panel_ ? panel_->wwidth : 0;
  const float listW = list.width();
  list.setX((width - listW) / 2);
  list.setY(bannerBottom_ + kListBelowBanner);
}

// Existing views are shown or hidden first, then a list not yet made is created. Adding it to the
// panel is what starts its texture load. Tab 0 binds its goods again at each selection, so the
// captions are redrawn when the player comes back to it.
void ShopListPopuoView::selectTab(int tab) {
  if (closed_) return;
  if (cardPanel_) cardPanel_->setVisible(tab == 0);
  if (giftView_) giftView_->setVisible(tab == 1);
  if (itemView_) itemView_->setVisible(tab == 2);
  if (tab == 0) {
    const auto* draws = GoodsProxy::getInstance().getCardType();
    for (int i = 0; i < kSlots; ++i)
      if (draws && static_cast<std::size_t>(i) < draws->size()) captions_[i]->setGoodObj((*draws)[i]);
    strip_->setVisible(true);
    return;
  }
  strip_->setVisible(false);
  if (tab == 1 && !giftView_) {
    giftView_ = std::make_shared<ShopGiftListPopuoView>(listHeight_);
    if (panel_) panel_->addChild(giftView_);
    placeList(*giftView_);
  }
  if (tab == 2 && !itemView_) {
    itemView_ = std::make_shared<ShopItemListPopuoView>(listHeight_);
    if (panel_) panel_->addChild(itemView_);
    placeList(*itemView_);
  }
}

void ShopListPopuoView::drawGoods(int slot) {
  if (closed_ || slot < 0 || slot >= kSlots) return;
  // The conditional makes a new GoodsPtr, which the reference keeps alive to the end of the
  // method, so the goods stays held during the request.
  const GoodsPtr& goods = captions_[slot] ? captions_[slot]->goodObj() : nullptr;
  if (!goods || !ShopProxy::canPay(*goods, true)) return;
  ShopProxy::getInstance().sendChou(goods->goodsId, 1, 0, kName);
}

void ShopListPopuoView::openRecharge() {
  if (!closed_) GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view"));
}

void ShopListPopuoView::refreshMoney() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  // The numbers cross over: money2 goes to the control named "money1_txt", and money1 to
  // "money2_txt".
  setPlain(silverTxt_, user->money2);
  setPlain(ingotTxt_, user->money1);
}

// Only calls the host's function, which may be empty; the teardown is in delPanel().
void ShopListPopuoView::close() {
  if (delFun_) delFun_();
}

void ShopListPopuoView::delPanel() {
  if (closed_) return;
  // Set first, so a second call, or a callback during the teardown, finds the screen closed. The
  // tap connections and downFun hold a bare this and are cut before the children go.
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  if (tabBar_) tabBar_->downFun = nullptr;
  removeChildren(0, -1, true);
  panel_.reset();
  giftView_.reset();
  itemView_.reset();
}

}  // namespace dorvane
