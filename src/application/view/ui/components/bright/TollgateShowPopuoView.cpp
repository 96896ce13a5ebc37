/*
 * Lists the possible sweep items and sends a sweep of one or ten runs. build() makes the panel,
 * connects the buttons and fills the list; sendSaoDang checks the stamina and hands the request to
 * BrightProxy with a function to run on completion. That function and close() both lead to
 * backToStage, which asks for the stage popup by signal. delPanel tears the panel down first and
 * calls the host's close function last.
 */
#include "application/view/ui/components/bright/TollgateShowPopuoView.h"

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/BrightProxy.h"
#include "application/model/CDataModel.h"
#include "application/model/TollgateProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/bright/TollgateShowListItemClass.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr float kShade = 0.2f;
constexpr float kLeftMargin = 30, kRightMargin = 150;

// Takes only the number, so the callbacks that use it need not hold the popup.
void backToStage(int pointId) {
  GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", pointId));
}

}  // namespace

TollgateShowPopuoView::TollgateShowPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                             const Payload& args)
    : PopupPanelView(name, std::move(host), args, "sweep", nullptr),
      pointId_(engine::asInt(args.value("point_id"), 0)),
      level_(engine::asInt(args.value("level"), 0)),
      delFun_(args.fn<void()>("close")) {
  setName("TollgateShowPopuoView");
}

void TollgateShowPopuoView::build() {
  const float s = showPanel("brightShow_panel", 2, kShade);
  if (!panel_) return;
  if (auto once = ui_.need<TButton>(panel_, "zoubiao_btn"))
    conns_.push_back(once->triggeredSignal.add([this] { sendSaoDang(1); }));
  if (auto ten = ui_.need<TButton>(panel_, "saodang_btn"))
    conns_.push_back(ten->triggeredSignal.add([this] { sendSaoDang(10); }));
  if (auto back = ui_.need<TButton>(panel_, "close_btn")) conns_.push_back(back->triggeredSignal.add([this] { close(); }));
  list_ = ui_.need<TList>(panel_, "item_list");
  if (list_ && list_->listPanel) {
    // Copied into the factory, which may make rows after build() has returned.
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<TollgateShowListItemClass>(row); });
    engine::ListLayout layout = engine::ListLayout::horizontal(kItemPitch);
    layout.paddingLeft = kLeftMargin;
    layout.paddingRight = kRightMargin;
    list_->listPanel->setLayout(layout);
    list_->showList();
    std::vector<nlohmann::json> ids;
    for (int id : TollgateProxy::getInstance().getSaoDangArr()) ids.emplace_back(id);
    if (!ids.empty()) list_->listPanel->setData(std::move(ids));
  }
  BottomManager::getInstance().setTouchable(false);
  MaxOrMin::startMax(panel_, nullptr, s);
}

void TollgateShowPopuoView::sendSaoDang(int num) {
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  const auto& system = GameConfig::getInstance().initSystemInfo;
  // At 6 stamina a run, ten runs need 60, so a player with 59 gets the stamina offer and nothing
  // is sent. A missing user is treated the same way.
  const int cost = (system ? system->expendVitPoint : 0) * num;
  if (!user || user->currVit < cost) {
    StaticFunctionClass::showVit();
    return;
  }
  const int pointId = pointId_;
  Payload data(nlohmann::json{{"pid", pointId_}, {"plevel", level_}, {"num", num}});
  data.withAny("completeFun", std::function<void()>([pointId] { backToStage(pointId); }));
  BrightProxy::getInstance().sendWarkDart(data);
}

void TollgateShowPopuoView::close() {
  if (closing_ || closed_) return;
  const int pointId = pointId_;
  // Without its panel there is nothing to pop out; it still goes back.
  if (!panel_) {
    // closing_ makes a second close() return before it asks for the stage popup again.
    closing_ = true;
    backToStage(pointId);
    return;
  }
  popOutThen([pointId] { backToStage(pointId); });
}

void TollgateShowPopuoView::delPanel() {
  if (closed_) return;
  PopupPanelView::delPanel();
  // Emptied before it is called, and called after the teardown, so a close function that disposes
  // the popup is not entered twice.
  if (auto done = std::exchange(delFun_, nullptr)) done();
}

void TollgateShowPopuoView::clearPanel() {
  // Undoes the lock set at the end of build().
  BottomManager::getInstance().setTouchable(true);
  list_.reset();
}

void TollgateShowPopuoView::dispose() {
  // Cleared first so that delPanel has no close function left to call.
  delFun_ = nullptr;
  delPanel();
  FeatureSubView::dispose();
}

}  // namespace dorvane
