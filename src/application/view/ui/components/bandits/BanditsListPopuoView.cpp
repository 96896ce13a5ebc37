#include "application/view/ui/components/bandits/BanditsListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/bandits/RandomBanditsPopuoView.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr float kSideRight = 758;
constexpr float kReturnTop = 92, kFightTop = 300, kRefreshTop = 400;

}  // namespace

BanditsListPopuoView::BanditsListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                           const Payload& args)
    : PopupPanelView(name, std::move(host), args, "banditList", nullptr),
      args_(args),
      delFun_(args.fn<void()>("close")),
      coolDown_(BanditsCountdown::Kind::CoolDown, [this](const std::string& t) {
        if (time_) time_->engine::Label::setText(t);
      }) {
  setName("BanditsListPopuoView");
}

void BanditsListPopuoView::build() {
  // Nothing is chosen when the list opens.
  BanditsProxy::getInstance().bandits.reset();
  panel_ = ui_.needPart<TPanel>("robbersescaping_panel");
  if (!panel_) return;
  addChild(panel_);
  auto cooling = ui_.need<TPanel>(panel_, "coolingtime_panel");
  time_ = ui_.need<TText>(cooling, "time_txt");
  timeBtn_ = ui_.need<TButton>(cooling, "time_btn");
  list_ = ui_.need<TList>(panel_, "bandits_list");
  if (timeBtn_) conns_.push_back(timeBtn_->triggeredSignal.add([this] { clearCoolDown(); }));
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    std::weak_ptr<BanditsListPopuoView> weak = std::static_pointer_cast<BanditsListPopuoView>(shared_from_this());
    list_->listPanel->setItemRendererFactory([this, row, weak] {
      auto r = std::make_shared<BanditsListItemClass>(row, [weak](const BanditsProxy::BanditPtr& b) {
        if (auto self = weak.lock()) self->choose(b);
      });
      rows_.push_back(r);
      return r;
    });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowPitch));
    list_->showList();
  }
  fillList();
  coolDown_.start(engine::asInt(args_.value("time"), 0));
}

void BanditsListPopuoView::fillList() {
  if (closed_ || !list_ || !list_->listPanel) return;
  const auto& bandits = BanditsProxy::getInstance().getBanditsArr();
  std::vector<nlohmann::json> data;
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
  BanditsProxy::getInstance().bandits = bandit;
  if (list_ && list_->listPanel) BanditsProxy::getInstance().initData(*list_->listPanel);
}

void BanditsListPopuoView::initCommon() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  side_.clear();
  auto back = side->showCommon({"return2_btn", kSideRight, kReturnTop});
  auto fightBtn = side->showCommon({"fighting_btn", kSideRight, kFightTop});
  auto refreshBtn = side->showCommon({"refurbish_btn", kSideRight, kRefreshTop});
  if (back) side_.push_back(back->triggeredSignal.add([this] { goBack(); }));
  if (fightBtn) side_.push_back(fightBtn->triggeredSignal.add([this] { fight(); }));
  if (refreshBtn) side_.push_back(refreshBtn->triggeredSignal.add([this] { refresh(); }));
}

void BanditsListPopuoView::fight() {
  if (closed_) return;
  if (coolDown_.count() > 0) return StaticFunctionClass::promptMsg(RandomBanditsPopuoView::kCoolingText);
  if (!selected_) return StaticFunctionClass::promptMsg(kChooseText);
  const int state = engine::readInt(*selected_, "state", 0);
  if (state == 1) return StaticFunctionClass::promptMsg(RandomBanditsPopuoView::kCaughtText);
  if (state == 2) return StaticFunctionClass::promptMsg(RandomBanditsPopuoView::kFledText);
  Payload data = args_;
  data.with("time", coolDown_.count());
  data.withAny("bandit", selected_);
  BanditsProxy::getInstance().sendFight(Payload()
                                            .with("banditId", engine::readInt(*selected_, "banditId", 0))
                                            .with("type", 1)
                                            .withAny("data", std::move(data)));
}

void BanditsListPopuoView::refresh() {
  if (closed_) return;
  selected_.reset();
  BanditsProxy::getInstance().bandits.reset();
  std::weak_ptr<BanditsListPopuoView> weak = std::static_pointer_cast<BanditsListPopuoView>(shared_from_this());
  BanditsProxy::getInstance().sendBandits(Payload().withAny("completeFun", std::function<void(int)>([weak](int cd) {
    if (auto self = weak.lock()) self->listArrived(cd);
  })));
}

void BanditsListPopuoView::listArrived(int fightCD) {
  if (closed_) return;
  fillList();
  coolDown_.start(fightCD);
}

void BanditsListPopuoView::clearCoolDown() {
  if (!closed_) coolDown_.askToClear();
}

void BanditsListPopuoView::goBack() {
  if (closed_) return;
  if (auto f = args_.fn<void()>("returnFun")) return f();
  GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_main_view"));
}

void BanditsListPopuoView::close() {
  if (delFun_) delFun_();
}

void BanditsListPopuoView::clearPanel() {
  side_.clear();
  // Only this list's countdowns end: its cool-down and its rows' escapes.
  coolDown_.stop();
  for (const auto& weak : rows_)
    if (auto r = weak.lock()) r->stopCountdown();
  rows_.clear();
}

}  // namespace dorvane
