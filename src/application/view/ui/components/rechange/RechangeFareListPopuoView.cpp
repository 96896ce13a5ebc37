#include "application/view/ui/components/rechange/RechangeFareListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/RechangeFareProxy.h"
#include "application/view/ui/common/CommonButtonView.h"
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
    : PopupPanelView(name, std::move(host), args, "rechangeFareList", nullptr), delFun_(args.fn<void()>("close")) {
  setName("RechangeFareListPopuoView");
}

void RechangeFareListPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("topupwelfare_panel");
  if (!panel_) return;
  addChild(panel_);
  auto info = ui_.need<TPanel>(panel_, "info_panel");
  silverTxt_ = ui_.need<TText>(info, "money1_txt");
  ingotTxt_ = ui_.need<TText>(info, "money2_txt");
  prestigeTxt_ = ui_.need<TText>(info, "money3_txt");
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
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  side_.clear();
  returnBtn_ = side->showCommon({"return2_btn", kSideRight, kSideTop});
  if (returnBtn_) side_.push_back(returnBtn_->triggeredSignal.add([this] { openRecharge(); }));
}

void RechangeFareListPopuoView::refreshMoney() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  if (silverTxt_) silverTxt_->setText(std::to_string(user->money2));
  if (ingotTxt_) ingotTxt_->setText(std::to_string(user->money1));
  if (prestigeTxt_) prestigeTxt_->setText(std::to_string(user->money3));
}

void RechangeFareListPopuoView::openRecharge() {
  if (!closed_) GameSignals::popupViewSignal.dispatch(Payload::named("rechange_list_view"));
}

void RechangeFareListPopuoView::close() {
  if (delFun_) delFun_();
}

void RechangeFareListPopuoView::clearPanel() {
  side_.clear();
  // The slot is cleared only while it still holds this screen's redraw; a later screen keeps its own.
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    const auto* held = user->reBound.target<FareRedraw>();
    if (held && held->view.lock().get() == this) user->reBound = nullptr;
  }
  list_.reset();
}

}  // namespace dorvane
