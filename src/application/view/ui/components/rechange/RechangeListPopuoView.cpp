/*
 * Shows the recharge products as a scrolling list and draws the player's VIP progress above it.
 * build binds the controls, hooks infoUser into the player record's reBound2 slot, fills the list
 * and draws the VIP area once; later calls of the slot run infoUser again. The digit sprites are
 * kept in members so that a redraw can remove the old ones first. Both ways out run through
 * popOutThen and leave the host when it calls back, and clearPanel empties the slot.
 */
#include "application/view/ui/components/rechange/RechangeListPopuoView.h"

#include <cstdlib>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/RechangeProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/rechange/RechangeListItemClass.h"
#include "system/utils/tcontrol/NumberWordMediator.h"

namespace dorvane {

RechangeListPopuoView::RechangeListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "rechangeList", kGroup) {
  setName("RechangeListPopuoView");
}

void RechangeListPopuoView::build() {
  const float s = showPanel("topup_panel", 2);
  // Without the panel nothing is bound or hooked into the player record.
  if (!panel_) return;
  vipPanel_ = ui_.need<TPanel>(panel_, "vip_panel");
  moneyPanel_ = ui_.need<TPanel>(panel_, "money_panel");
  vipNumPanel_ = ui_.need<TPanel>(panel_, "vipNum_panel");
  list_ = ui_.need<TList>(panel_, "rechange_list");
  bar_ = ui_.need<TImage>(panel_, "vip_Image");
  word1_ = ui_.need<TImage>(panel_, "zaochongzi.png");
  word2_ = ui_.need<TImage>(panel_, "chengweiVIP.png");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  vipBtn_ = ui_.need<TButton>(panel_, "chakanVip_btn");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  if (vipBtn_) conns_.push_back(vipBtn_->triggeredSignal.add([this] { openVip(); }));
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    // The slot holds a weak pointer, so the player record does not keep this view alive, and a
    // call after the view is gone does nothing.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    user->reBound2 = [weak] {
      if (auto self = std::static_pointer_cast<RechangeListPopuoView>(weak.lock())) self->infoUser();
    };
  }
  buildList();
  // Filling the slot draws nothing by itself, so the first drawing is made here, before the
  // opening animation starts.
  infoUser();
  MaxOrMin::startMax(panel_, nullptr, s);
}

void RechangeListPopuoView::buildList() {
  if (!list_ || !list_->listPanel) return;
  // The node is a light handle into the parsed layout, not a copy of it, so that document must
  // stay loaded for as long as the factory can make rows.
  const pugi::xml_node row = list_->itemXml;
  auto& list = *list_->listPanel;
  list.setItemRendererFactory([row] { return std::make_shared<RechangeListItemClass>(row); });
  list.setLayout(engine::ListLayout::vertical(kRowGap));
  std::vector<nlohmann::json> rows;
  // A row gets the payId alone; RechangeListItemClass looks the rest up in the same proxy.
  for (const RechangePtr& p : RechangeProxy::getInstance().getRechangeList()) rows.push_back({{"payId", p->payId}});
  if (!rows.empty()) list.setData(std::move(rows));
  list_->showList();
}

// shown refers to the member that owns the current digits. The old sprite leaves its container
// before the new one is made, otherwise two numbers would lie on top of each other. With no
// container the member stays empty and null is returned.
engine::SpritePtr RechangeListPopuoView::showDigits(const TPanelPtr& box, engine::SpritePtr& shown, int value,
                                                    const char* style, int pitch) {
  if (shown) {
    shown->removeFromParent(true);
    shown.reset();
  }
  if (!box) return nullptr;
  // The digits show the magnitude only.
  shown = NumberWordMediator::getInstance().getNumberSprite(std::abs(value), style, pitch);
  if (shown) box->addChild(shown);
  return shown;
}

// With a row for the next level, a total of 300 against a vipMoney of 500 gives a bar of 0.6 and
// an amount of 200. Without such a row and at level 1 or above, the bar is full and the line about
// the next level is hidden. A negative rank counts as level 0.
void RechangeListPopuoView::infoUser() {
  if (closed_ || !panel_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  const int level = user->rank() < 0 ? 0 : user->rank();
  const int total = user->money1Sum;
  const auto& config = GameConfig::getInstance();
  const auto next = config.getPayVipObj(level + 1);
  auto centre = [](const TPanelPtr& box, const engine::SpritePtr& digits) {
    if (box && digits) digits->setPosition((box->wwidth - digits->width()) / 2, (box->hheight - digits->height()) / 2);
  };
  if (next) {
    // The bar counts from zero, not from the current level's threshold.
    barFraction_ = next->vipMoney > 0 ? static_cast<float>(total) / static_cast<float>(next->vipMoney) : 1.0f;
    // A total of 600 against 500 would give 1.2, so the fraction is cut to the range 0 to 1 before
    // it becomes the mask width. A threshold of zero or less counts as reached, which also avoids
    // a division by zero.
    if (barFraction_ > 1) barFraction_ = 1;
    if (barFraction_ < 0) barFraction_ = 0;
    if (bar_) bar_->setMaskWidth(barFraction_);
    centre(vipPanel_, showDigits(vipPanel_, levelDigits_, level, "numberO", kLevelPitch));
    shownLevel_ = level;
    shownAmount_ = std::abs(next->vipMoney - total);
    shownNext_ = level + 1;
    auto amount = showDigits(moneyPanel_, amountDigits_, next->vipMoney - total, "numberR", kAmountPitch);
    showDigits(vipNumPanel_, nextDigits_, level + 1, "numberR", kAmountPitch);
    // The line reads word, amount, word, level without gaps.
    if (moneyPanel_ && word2_) word2_->setX(moneyPanel_->x() + (amount ? amount->width() : 0));
    // This must follow the move of word2_, whose new x it reads. With the money panel at 100, an
    // amount 54 wide and a word 60 wide, the word lands at 154 and the level at 214.
    if (word2_ && vipNumPanel_) vipNumPanel_->setX(word2_->x() + word2_->width());
    for (const auto& o : {std::static_pointer_cast<engine::DisplayObject>(moneyPanel_),
                          std::static_pointer_cast<engine::DisplayObject>(vipNumPanel_),
                          std::static_pointer_cast<engine::DisplayObject>(word1_),
                          std::static_pointer_cast<engine::DisplayObject>(word2_)})
      if (o) o->setVisible(true);
    return;
  }
  if (level <= 0) return;  // no row for level 1: the area stays as laid out
  barFraction_ = 1;
  if (bar_) bar_->setMaskWidth(1);
  centre(vipPanel_, showDigits(vipPanel_, levelDigits_, level, "numberO", kLevelPitch));
  shownLevel_ = level;
  // -1 tells the readers of these values that no amount or next level is drawn.
  shownAmount_ = shownNext_ = -1;
  for (const auto& o : {std::static_pointer_cast<engine::DisplayObject>(moneyPanel_),
                        std::static_pointer_cast<engine::DisplayObject>(vipNumPanel_),
                        std::static_pointer_cast<engine::DisplayObject>(word1_),
                        std::static_pointer_cast<engine::DisplayObject>(word2_)})
    if (o) o->setVisible(false);
}

void RechangeListPopuoView::close() {
  popOutThen([this] { leaveHost(); });
}

// The list leaves the host before the VIP view is requested. The back function captures nothing
// and asks for this list by name, so it can still be called once this object is gone.
void RechangeListPopuoView::openVip() {
  popOutThen([this] {
    leaveHost();
    std::function<void()> back = [] { GameSignals::popupViewSignal.dispatch(Payload::named(kName)); };
    GameSignals::popupViewSignal.dispatch(Payload::named("popup_vip_view").withAny("data", back));
  });
}

void RechangeListPopuoView::clearPanel() {
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) user->reBound2 = nullptr;
  levelDigits_.reset();
  amountDigits_.reset();
  nextDigits_.reset();
  list_.reset();
}

}  // namespace dorvane
