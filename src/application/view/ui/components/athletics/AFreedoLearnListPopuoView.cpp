#include "application/view/ui/components/athletics/AFreedoLearnListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/FightProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/athletics/APVPRivalListItemView.h"
#include "application/vo/object/FightTypeObject.h"
#include "engine/anim/TweenEngine.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 150;
// The side buttons below the list, in design points.
constexpr float kButtonsY = 825;

}  // namespace

AFreedoLearnListPopuoView::AFreedoLearnListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                     const Payload& args)
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("AFreedoLearnListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void AFreedoLearnListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  conns_.push_back(GameSignals::athleticsViewSignal.add([this](const Payload& p) {
    if (p.name() == "updata_free_fight_list") updataInfo();
  }));
  listPanel_ = ui_.needPart<TPanel>("freedoLlearnView_panel");
  fighting_ = ui_.needPart<TButton>("fighting_btn");
  refurbish_ = ui_.needPart<TButton>("refurbish_btn");
  coolPanel_ = ui_.needPart<TPanel>("rPKCoolingtime_panel");
  for (const auto& part : std::vector<engine::DisplayObjectPtr>{listPanel_, coolPanel_, fighting_, refurbish_})
    if (part) addChild(part);
  // Placed once they are on the stage, where the layout's own place has been taken.
  if (fighting_) fighting_->setPosition(20, kButtonsY);
  if (refurbish_) refurbish_->setPosition(170, kButtonsY);
  list_ = ui_.need<TList>(listPanel_, "rankFightAll_list");
  if (fighting_) conns_.push_back(fighting_->triggeredSignal.add([this] { startPVPFight(); }));
  if (refurbish_) conns_.push_back(refurbish_->triggeredSignal.add([this] { refresh(); }));
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<APVPRivalListItemView>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowPitch));
    conns_.push_back(list_->listPanel->changeSignal.add([this](int index) { chooseRival(index); }));
    list_->showList();
  }
  FreePKProxy::getInstance().updataFreePKArr();
}

void AFreedoLearnListPopuoView::updataInfo() {
  if (closed_) return;
  const auto& rivals = FreePKProxy::getInstance().freePKArr;
  if (!rivals || rivals->empty() || !list_ || !list_->listPanel) return;
  rivals_ = *rivals;
  std::vector<nlohmann::json> rows;
  for (const auto& r : rivals_) rows.push_back(r ? APVPRivalListItemView::rivalRow(*r) : nlohmann::json());
  currentRival_.reset();
  list_->listPanel->setData(std::move(rows));
  list_->listPanel->setVerticalScrollPosition(0);
}

void AFreedoLearnListPopuoView::chooseRival(int index) {
  if (closed_ || rivals_.empty()) return;
  currentRival_ = index >= 0 && index < static_cast<int>(rivals_.size()) ? rivals_[index] : nullptr;
}

void AFreedoLearnListPopuoView::refresh() {
  if (!closed_) FreePKProxy::getInstance().updataFreePKArr();
}

void AFreedoLearnListPopuoView::startPVPFight() {
  if (closed_) return;
  if (!currentRival_) {
    StaticFunctionClass::promptMsg(kNoRival, 1, "ok");
    return;
  }
  FightTypeObject fight;
  fight.name = "自由切磋";
  fight.type = 2;
  fight.startType = 1;
  fight.data = Payload().with("rivalId", currentRival_->uId);
  // The fight may leave the scene while the button is still reporting its tap.
  auto keep = shared_from_this();
  engine::TweenEngine::getInstance().delayedCall(0, [keep] {});
  FightProxy::getInstance().startOneFight(fight);
}

void AFreedoLearnListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
