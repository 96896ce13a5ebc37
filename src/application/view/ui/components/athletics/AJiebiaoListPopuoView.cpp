/*
 * Lists the carts open to a raid and lets the player filter them, raid one, buy another raid or go
 * to the reports. The refresh signal and the radio group both lead to fillList(), which rebuilds
 * shown_ and the rows from the proxy's full list. selectionChanged() turns a row index into
 * current_, the cart plunder() acts on. Rows run their own clock callbacks, so the view keeps
 * track of them and ends those callbacks in closing().
 */
#include "application/view/ui/components/athletics/AJiebiaoListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BiaoProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/FightProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/vo/object/FightTypeObject.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 173;
// The side buttons in one column right of the panel, in design points.
constexpr float kButtonsX = 630;
constexpr float kButtonsY = 230;
constexpr float kButtonsPitch = 90;

void openRecharge() { GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view")); }

}  // namespace

AJiebiaoListPopuoView::AJiebiaoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                             const Payload& args)
    : AthleticsListPopuoView(name, std::move(host), args, "AJiebiaoListPopuoView", "escortRaid") {}

void AJiebiaoListPopuoView::build() {
  filter_ = 0;
  refreshOn("updata_jiebiao_list", [this] { updataInfo(); });
  panel_ = ui_.needPart<TPanel>("enDartJiebiaoView_panel");
  plunder_ = ui_.needPart<TButton>("plunderdart_btn");
  refresh_ = ui_.needPart<TButton>("refurbish_btn");
  report_ = ui_.needPart<TButton>("fightReport_btn");
  if (panel_) addChild(panel_);
  addButtonColumn({plunder_, refresh_, report_}, kButtonsX, kButtonsY, kButtonsPitch);
  buy_ = ui_.need<TButton>(panel_, "addOverTime_btn");
  count_ = ui_.need<TText>(panel_, "overTime_txt");
  // The group's selected index is the filter: all, silver, business.
  for (const char* n : {"allDart_radio", "silverDart_radio", "businessDart_radio"})
    if (auto radio = ui_.need<TRadio>(panel_, n)) radios_.addItem(radio);
  // Selected before the change handler is connected, so this first selection does not call
  // fillList() while the list is still to be built.
  radios_.setSelectedIndex(0);
  conns_.push_back(radios_.changeSignal.add([this](int index) {
    if (closed_) return;
    // No selection, reported as a negative index, counts as "all".
    filter_ = index < 0 ? 0 : index;
    fillList();
  }));
  if (plunder_) conns_.push_back(plunder_->triggeredSignal.add([this] { plunder(); }));
  if (buy_) conns_.push_back(buy_->triggeredSignal.add([this] { buyRaid(); }));
  if (refresh_) conns_.push_back(refresh_->triggeredSignal.add([] { BiaoProxy::getInstance().sendSelectRobList(); }));
  if (report_) conns_.push_back(report_->triggeredSignal.add([this] { leaveForReports(); }));
  buildList(
      panel_, "eDJiebiao_list", kRowPitch,
      [this](pugi::xml_node row) {
        auto r = std::make_shared<AJiebiaoListItemView>(row);
        // Remembered so that closing() can stop its countdown; closing() locks each entry first,
        // as a row may already be gone.
        rows_.push_back(r);
        return r;
      },
      [this](int index) { selectionChanged(index); });
  // Sent last, when the signal is connected and the list is there to take the reply.
  BiaoProxy::getInstance().sendSelectRobList();
}

void AJiebiaoListPopuoView::updataInfo() {
  if (closed_) return;
  fillList();
  if (count_) count_->engine::Label::setText(std::to_string(BiaoProxy::getInstance().jiebiaoNum));
}

void AJiebiaoListPopuoView::fillList() {
  if (closed_) return;
  const auto& carts = BiaoProxy::getInstance().jiebiaoArr;
  shown_.clear();
  shownAt_.clear();
  if (carts) {
    for (std::size_t i = 0; i < carts->size(); ++i) {
      const auto& cart = (*carts)[i];
      // The radio index is compared directly with the cart's type, and 0 lets every type through.
      // Null entries are dropped.
      if (!cart || (filter_ != 0 && cart->expressType != filter_)) continue;
      shown_.push_back(cart);
      // Keeps the place in the full list beside the cart, because a row looks its cart up there.
      // With types 1, 2, 1 and filter 1, shownAt_ holds 0 and 2, so the second row carries place
      // 2.
      shownAt_.push_back(i);
    }
  }
  if (!list_ || !list_->listPanel) return;
  // The rows are replaced also by an empty list.
  std::vector<nlohmann::json> data;
  ++fills_;
  for (std::size_t at : shownAt_) data.push_back(AJiebiaoListItemView::cartRow(at, fills_));
  showRows(std::move(data));
  // New rows: nothing is chosen among them, whether or not the list reports the cleared selection.
  // With nothing shown the cart chosen before stays the target.
  if (!shown_.empty()) current_.reset();
}

void AJiebiaoListPopuoView::selectionChanged(int index) {
  if (closed_ || shown_.empty()) return;
  // The index counts the filtered rows, so it is applied to shown_ and not to the proxy's list.
  current_ = index >= 0 && static_cast<std::size_t>(index) < shown_.size() ? shown_[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

void AJiebiaoListPopuoView::plunder() {
  if (closed_) return;
  const int left = BiaoProxy::getInstance().jiebiaoNum;
  // A raid needs a raid left, a chosen cart and time still on it. Otherwise the refusals are
  // tested in order: an arrived cart first, then no choice, then no raids left. With 0 raids and
  // no cart chosen, the player is therefore asked to choose one.
  if (left > 0 && current_ && current_->time > 0) {
    FightTypeObject fight;
    fight.name = "劫镖";
    fight.type = 6;
    fight.startType = 2;
    fight.data = Payload().with("rivalId", current_->expressId);
    keepUntilNextFrame();
    FightProxy::getInstance().startOneFight(fight);
    return;
  }
  if (current_ && current_->time <= 0) {
    // The prompt can outlast the view, so its answer holds only a weak pointer and does nothing if
    // the view is gone.
    auto self = std::weak_ptr<AJiebiaoListPopuoView>(
        std::static_pointer_cast<AJiebiaoListPopuoView>(shared_from_this()));
    StaticFunctionClass::promptMsg(kArrivedText, 1, "ok", [self] {
      if (auto view = self.lock()) view->updataInfo();
    });
    return;
  }
  if (!current_) {
    StaticFunctionClass::promptMsg(kChooseText, 1, "ok");
    return;
  }
  StaticFunctionClass::promptMsg(kNoRaidText, 1, "ok");
}

void AJiebiaoListPopuoView::buyRaid() {
  if (closed_) return;
  buyPrice_ = BiaoProxy::getInstance().raidPrice();
  const std::string text = "<font color='#ffffff'>增加一次劫镖机会，需要花费</font><font color='#FFCC00'>" +
                           std::to_string(buyPrice_) + "</font><font color='#ffffff'>元宝。</font>";
  // The price travels with the prompt: the confirmation tests the price that was shown.
  const int price = buyPrice_;
  StaticFunctionClass::promptMsg(
      text, 2, "oknore",
      [price] {
        // The balance is read when the player confirms, not when the prompt opens. At a price of
        // 50, a balance of 49 leads to the recharge prompt and 50 sends the purchase. The callback
        // captures only the price, so it does not depend on this view still existing.
        const auto& user = AppModelList::getInstance().cdataModel().userObject;
        if (!user || user->money1 < price) {
          StaticFunctionClass::promptMsg(kShortOfIngots, 2, "okno", openRecharge);
          return;
        }
        BiaoProxy::getInstance().sendAddJiebiaoFightNum(Payload().with("num", 1));
      },
      nullptr, openRecharge, true);
}

void AJiebiaoListPopuoView::leaveForReports() {
  if (closed_) return;
  // This runs inside the button's own signal, so the view is kept for the frame before delPanel()
  // closes it. The report screen is requested only after that.
  keepUntilNextFrame();
  delPanel();
  GameSignals::athleticsViewSignal.dispatch(Payload::named("athletics_biao_report_view"));
}

void AJiebiaoListPopuoView::closing() {
  radios_.removeAllItems();
  // Only this list's row countdowns end; the clock's other callbacks keep running.
  for (const auto& weak : rows_)
    if (auto r = weak.lock()) r->stopCountdown();
  // Drops the weak entries, so a second call finds no rows to stop.
  rows_.clear();
}

}  // namespace dorvane
