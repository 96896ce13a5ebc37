#include "application/view/ui/components/athletics/ATuobiaoListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/BiaoProxy.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"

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
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("ATuobiaoListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void ATuobiaoListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  conns_.push_back(GameSignals::athleticsViewSignal.add([this](const Payload& p) {
    if (p.name() == "updata_tuobiao_list") updataInfo();
  }));
  panel_ = ui_.needPart<TPanel>("enDartTuobiaoView_panel");
  accept_ = ui_.needPart<TButton>("answerthedart_btn");
  refresh_ = ui_.needPart<TButton>("refurbish_btn");
  report_ = ui_.needPart<TButton>("fightReport_btn");
  if (panel_) addChild(panel_);
  float y = kButtonsY;
  for (const TButtonPtr& b : {accept_, refresh_, report_}) {
    if (!b) continue;
    addChild(b);
    b->setPosition(kButtonsX, y);
    y += kButtonsPitch;
  }
  if (accept_) conns_.push_back(accept_->triggeredSignal.add([this] { leaveFor("athletics_thendart_list_view"); }));
  if (refresh_) conns_.push_back(refresh_->triggeredSignal.add([] { BiaoProxy::getInstance().sendSelectExpressList(); }));
  if (report_) conns_.push_back(report_->triggeredSignal.add([this] { leaveFor("athletics_biao_report_view"); }));
  list_ = ui_.need<TList>(panel_, "eDTuoBiao_list");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setItemRendererFactory([this, row] {
      auto r = std::make_shared<ATuoBiaoListItemView>(row);
      rows_.push_back(r);
      return r;
    });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowPitch));
    list_->showList();
  }
  BiaoProxy::getInstance().sendSelectExpressList();
}

void ATuobiaoListPopuoView::updataInfo() {
  if (closed_ || !list_ || !list_->listPanel) return;
  const auto& carts = BiaoProxy::getInstance().tuobiaoArr;
  // An absent or empty list keeps the rows shown before.
  if (!carts || carts->empty()) return;
  std::vector<nlohmann::json> data;
  ++fills_;
  for (std::size_t i = 0; i < carts->size(); ++i) data.push_back(ATuoBiaoListItemView::cartRow(i, fills_));
  list_->listPanel->setData(std::move(data));
  list_->listPanel->setVerticalScrollPosition(0);
}

void ATuobiaoListPopuoView::leaveFor(const char* name) {
  delPanel();
  GameSignals::athleticsViewSignal.dispatch(Payload::named(name));
}

void ATuobiaoListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  // Only this list's row countdowns end; the clock's other callbacks keep running.
  for (const auto& weak : rows_)
    if (auto r = weak.lock()) r->stopCountdown();
  rows_.clear();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
