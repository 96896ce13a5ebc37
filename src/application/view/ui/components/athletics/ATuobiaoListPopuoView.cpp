/*
 * Shows the player's carts in a list and offers buttons to accept a cart, ask for the list again
 * and open the reports. The data comes from BiaoProxy: a request goes out through it, and the
 * athletics signal "updata_tuobiao_list" makes updataInfo rebuild the rows from tuobiaoArr. Weak
 * references to the rows let the view stop their countdowns without keeping the rows alive.
 */
#include "application/view/ui/components/athletics/ATuobiaoListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/BiaoProxy.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 173;
// The side buttons in one column right of the panel, in design points.
constexpr float kButtonsX = 630;
constexpr float kButtonsY = 230;
constexpr float kButtonsPitch = 90;

}  // namespace

ATuobiaoListPopuoView::ATuobiaoListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                             const Payload& args)
    : AthleticsListPopuoView(name, std::move(host), args, "ATuobiaoListPopuoView", "escortCarts") {}

void ATuobiaoListPopuoView::build() {
  refreshOn("updata_tuobiao_list", [this] { updataInfo(); });
  panel_ = ui_.needPart<TPanel>("enDartTuobiaoView_panel");
  accept_ = ui_.needPart<TButton>("answerthedart_btn");
  refresh_ = ui_.needPart<TButton>("refurbish_btn");
  report_ = ui_.needPart<TButton>("fightReport_btn");
  if (panel_) addChild(panel_);
  // With all three present the buttons stand at y 230, 320 and 410.
  addButtonColumn({accept_, refresh_, report_}, kButtonsX, kButtonsY, kButtonsPitch);
  if (accept_) conns_.push_back(accept_->triggeredSignal.add([this] { leaveFor("athletics_thendart_list_view"); }));
  if (refresh_) conns_.push_back(refresh_->triggeredSignal.add([] { BiaoProxy::getInstance().sendSelectExpressList(); }));
  if (report_) conns_.push_back(report_->triggeredSignal.add([this] { leaveFor("athletics_biao_report_view"); }));
  buildList(panel_, "eDTuoBiao_list", kRowPitch, [this](pugi::xml_node row) {
    auto r = std::make_shared<ATuoBiaoListItemView>(row);
    // Rows the list has let go stay here as expired references, which lock() skips.
    rows_.push_back(r);
    return r;
  });
  // Sent last, when the signal listener and the list are ready for an update.
  BiaoProxy::getInstance().sendSelectExpressList();
}

void ATuobiaoListPopuoView::updataInfo() {
  if (closed_) return;
  const auto& carts = BiaoProxy::getInstance().tuobiaoArr;
  // Null means there is no list to show, so the present rows stay; an empty list clears them.
  if (!carts) return;
  // Rows that go, or are filled again, let their countdowns go first.
  for (const auto& weak : rows_)
    if (auto r = weak.lock()) r->stopCountdown();
  std::vector<nlohmann::json> data;
  ++fills_;
  // The index alone would repeat from one refill to the next, so the fill count goes along with
  // it.
  for (std::size_t i = 0; i < carts->size(); ++i) data.push_back(ATuoBiaoListItemView::cartRow(i, fills_));
  showRows(std::move(data));
}

void ATuobiaoListPopuoView::leaveFor(const char* name) {
  delPanel();
  GameSignals::athleticsViewSignal.dispatch(Payload::named(name));
}

void ATuobiaoListPopuoView::closing() {
  // Only this list's row countdowns end; the clock's other callbacks keep running.
  for (const auto& weak : rows_)
    if (auto r = weak.lock()) r->stopCountdown();
  rows_.clear();
}

}  // namespace dorvane
