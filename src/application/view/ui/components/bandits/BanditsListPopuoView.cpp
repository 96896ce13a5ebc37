/*
 * Shows the proxy's bandits as rows that carry only an index, and sends a fight for the chosen
 * one. The choice is kept twice, here for fight and in the proxy for the rows' frames, so choose
 * and refresh change both. Because rows look their index up in the proxy, fillList has to run
 * after that list changes. A refresh goes out through the proxy and returns to listArrived, which
 * refills the rows and restarts the cool-down.
 */
#include "application/view/ui/components/bandits/BanditsListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"

namespace dorvane {

BanditsListPopuoView::BanditsListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                           const Payload& args)
    : BanditsSideView(name, std::move(host), args, "banditList", "refurbish_btn") {
  setName("BanditsListPopuoView");
}

void BanditsListPopuoView::build() {
  // Nothing is chosen when the list opens.
  BanditsProxy::getInstance().bandits.reset();
  panel_ = ui_.needPart<TPanel>("robbersescaping_panel");
  if (!panel_) return;
  addChild(panel_);
  bindCoolDown(ui_.need<TPanel>(panel_, "coolingtime_panel"));
  list_ = ui_.need<TList>(panel_, "bandits_list");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    // shared_from_this needs an owning shared pointer, so this cannot run in the constructor. Rows
    // hold the view weakly and so do not keep it alive.
    std::weak_ptr<BanditsListPopuoView> weak = std::static_pointer_cast<BanditsListPopuoView>(shared_from_this());
    list_->listPanel->setItemRendererFactory([this, row, weak] {
      auto r = std::make_shared<BanditsListItemClass>(row, [weak](const BanditsProxy::BanditPtr& b) {
        if (auto self = weak.lock()) self->choose(b);
      });
      // Kept weakly, so clearPanel can reach the rows that still exist without prolonging their
      // life.
      rows_.push_back(r);
      return r;
    });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowPitch));
    list_->showList();
  }
  fillList();
  // Without a "time" argument the count is 0: the text is shown once and no clock callback is
  // registered.
  coolDown_.start(engine::asInt(args_.value("time"), 0));
}

void BanditsListPopuoView::fillList() {
  if (closed_ || !list_ || !list_->listPanel) return;
  const auto& bandits = BanditsProxy::getInstance().getBanditsArr();
  std::vector<nlohmann::json> data;
  // The fill count makes equal indexes differ between fills: the first row is 0/1 on the first
  // fill and 0/2 on the second, though its index is the same.
  ++fills_;
  for (std::size_t i = 0; i < bandits.size(); ++i) data.push_back(BanditsListItemClass::banditRow(i, fills_));
  // The rows go also for an empty list.
  list_->listPanel->setData(std::move(data));
  list_->listPanel->setVerticalScrollPosition(0);
}

std::shared_ptr<BanditsListItemClass> BanditsListPopuoView::row(int index) const {
  if (!list_ || !list_->listPanel) return nullptr;
  return std::dynamic_pointer_cast<BanditsListItemClass>(list_->listPanel->rendererFor(index));
}

void BanditsListPopuoView::choose(const BanditsProxy::BanditPtr& bandit) {
  if (closed_) return;
  selected_ = bandit;
  // The proxy gets the choice before it is passed the list, since selectBoxVisible compares each
  // row's record with that stored pointer.
  BanditsProxy::getInstance().bandits = bandit;
  if (list_ && list_->listPanel) BanditsProxy::getInstance().initData(*list_->listPanel);
}

// The tests run in order: cool-down, then choice, then the bandit's state. The first that fails
// shows its message and nothing is sent.
void BanditsListPopuoView::fight() {
  if (closed_) return;
  if (coolDown_.count() > 0) return StaticFunctionClass::promptMsg(kCoolingText);
  if (!selected_) return StaticFunctionClass::promptMsg(kChooseText);
  if (refused(engine::readInt(*selected_, "state", 0))) return;
  Payload data = args_;
  data.withAny("bandit", selected_);
  sendFight(*selected_, 1, std::move(data));
}

void BanditsListPopuoView::refresh() {
  if (closed_) return;
  // The choice is dropped when the request goes out, not when the answer comes, so until the
  // player picks again fight only asks for a choice.
  selected_.reset();
  BanditsProxy::getInstance().bandits.reset();
  std::weak_ptr<BanditsListPopuoView> weak = std::static_pointer_cast<BanditsListPopuoView>(shared_from_this());
  BanditsProxy::getInstance().sendBandits(Payload().withAny("completeFun", std::function<void(int)>([weak](int cd) {
    if (auto self = weak.lock()) self->listArrived(cd);
  })));
}

// The view can be closed but still alive when the answer comes, hence the test. The rows are read
// from the proxy, so its list must already be the new one.
void BanditsListPopuoView::listArrived(int fightCD) {
  if (closed_) return;
  fillList();
  coolDown_.start(fightCD);
}

// A "returnFun" argument replaces the default way back, which opens the main scene.
void BanditsListPopuoView::goBack() {
  if (closed_) return;
  if (auto f = args_.fn<void()>("returnFun")) return f();
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
}

void BanditsListPopuoView::clearPanel() {
  // Only this list's countdowns end: its cool-down and its rows' escapes.
  BanditsSideView::clearPanel();
  // A row still held elsewhere would keep its escape registered on the clock, so each is stopped
  // by hand.
  for (const auto& weak : rows_)
    if (auto r = weak.lock()) r->stopCountdown();
  rows_.clear();
}

}  // namespace dorvane
