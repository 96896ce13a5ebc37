#include "application/view/ui/components/rechange/RechangeFareListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/RechangeFareProxy.h"
#include "application/view/ui/components/rechange/RechangeFareListItemClass.h"

namespace dorvane {

namespace {

// The redraw the screen puts in the player record's slot; a type of its own, so that the screen
// can tell at its close whether the slot still holds it.
struct FareRedraw {
  std::weak_ptr<engine::DisplayObject> view;
  void operator()() const {
    if (auto self = std::static_pointer_cast<RechangeFareListPopuoView>(view.lock())) self->refreshMoney();
  }
};

}  // namespace

RechangeFareListPopuoView::RechangeFareListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                     const Payload& args)
    : ShopSideListView(name, std::move(host), args, "rechangeFareList") {
  setName("RechangeFareListPopuoView");
}

void RechangeFareListPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("topupwelfare_panel");
  if (!panel_) return;
  addChild(panel_);
  bindMoney();
  list_ = ui_.need<TList>(panel_, "changeFare_list");
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject)
    user->reBound = FareRedraw{weak_from_this()};
  refreshMoney();
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto& list = *list_->listPanel;
    list.setItemRendererFactory([row] { return std::make_shared<RechangeFareListItemClass>(row); });
    list.setLayout(engine::ListLayout::vertical(kRowGap));
    std::vector<nlohmann::json> rows;
    if (const auto* fares = RechangeFareProxy::getInstance().getRechangeList())
      for (const auto& f : *fares)
        if (f)
          rows.push_back(
              {{"welfareName", f->welfareName}, {"welfareIcon", f->welfareIcon}, {"description", f->description}});
    if (!rows.empty()) list.setData(std::move(rows));
    list_->showList();
  }
}

void RechangeFareListPopuoView::initCommon() {
  showSide();
  if (returnBtn_) side_.push_back(returnBtn_->triggeredSignal.add([this] { openRecharge(); }));
}

void RechangeFareListPopuoView::openRecharge() {
  if (!closed_) GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view"));
}

void RechangeFareListPopuoView::clearPanel() {
  ShopSideListView::clearPanel();
  // The slot is cleared only while it still holds this screen's redraw; a later screen keeps its own.
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    const auto* held = user->reBound.target<FareRedraw>();
    if (held && held->view.lock().get() == this) user->reBound = nullptr;
  }
  list_.reset();
}

}  // namespace dorvane
