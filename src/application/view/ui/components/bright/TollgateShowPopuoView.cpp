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
#include "engine/event/Event.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr float kShade = 0.2f;
constexpr float kLeftMargin = 30, kRightMargin = 150;

void backToStage(int pointId) {
  GameSignals::brightViewSignal.dispatch(Payload::named("toll_gate_scenes_view").with("point_id", pointId));
}

}  // namespace

TollgateShowPopuoView::TollgateShowPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                             const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      pointId_(engine::asInt(args.value("point_id"), 0)),
      level_(engine::asInt(args.value("level"), 0)),
      delFun_(args.fn<void()>("close")) {
  setName("TollgateShowPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void TollgateShowPopuoView::build() {
  built_ = true;
  added_.disconnect();
  const auto& config = GameConfig::getInstance();
  shade_ = engine::Quad::create(static_cast<float>(config.stageFullWidth), static_cast<float>(config.stageFullHeight),
                                0x000000);
  shade_->setAlpha(kShade);
  addChild(shade_);
  panel_ = ui_.needPart<TPanel>("brightShow_panel");
  if (!panel_) return;
  addChild(panel_);
  const float s = static_cast<float>(StaticFunctionClass::adaptive(*panel_, 2));
  panel_->setPosition((static_cast<float>(config.stageFullWidth) - panel_->wwidth * s) / 2,
                      (static_cast<float>(config.stageFullHeight) - panel_->hheight * s) / 2);
  if (auto once = ui_.need<TButton>(panel_, "zoubiao_btn"))
    conns_.push_back(once->triggeredSignal.add([this] { sendSaoDang(1); }));
  if (auto ten = ui_.need<TButton>(panel_, "saodang_btn"))
    conns_.push_back(ten->triggeredSignal.add([this] { sendSaoDang(10); }));
  if (auto back = ui_.need<TButton>(panel_, "close_btn")) conns_.push_back(back->triggeredSignal.add([this] { close(); }));
  list_ = ui_.need<TList>(panel_, "item_list");
  if (list_ && list_->listPanel) {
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
  closing_ = true;
  const int pointId = pointId_;
  // Without its panel there is nothing to pop out; it still goes back.
  if (!panel_) {
    backToStage(pointId);
    return;
  }
  MaxOrMin::startMin(panel_, [pointId] { backToStage(pointId); });
}

void TollgateShowPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  BottomManager::getInstance().setTouchable(true);
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
  shade_.reset();
  panel_.reset();
  list_.reset();
  if (auto done = std::exchange(delFun_, nullptr)) done();
}

void TollgateShowPopuoView::dispose() {
  delFun_ = nullptr;
  delPanel();
  FeatureSubView::dispose();
}

}  // namespace dorvane
