#include "application/view/ui/components/athletics/AThendartListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/BiaoProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/athletics/AThendartListItemView.h"
#include "engine/event/Event.h"
#include "engine/ui/List.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 173;
constexpr float kReceiveX = 630;
constexpr float kReceiveY = 230;

}  // namespace

AThendartListPopuoView::AThendartListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                               const Payload& args)
    : FeatureSubView(name, std::move(host), args), delFun_(args.fn<void()>("close")) {
  setName("AThendartListPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

void AThendartListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  conns_.push_back(GameSignals::athleticsViewSignal.add([this](const Payload& p) {
    if (p.name() == "updata_thenDart_list") updataInfo();
  }));
  panel_ = ui_.needPart<TPanel>("enDThenDartView_panel");
  receive_ = ui_.needPart<TButton>("receive_btn");
  if (panel_) addChild(panel_);
  if (receive_) {
    addChild(receive_);
    receive_->setPosition(kReceiveX, kReceiveY);
    conns_.push_back(receive_->triggeredSignal.add([this] { receive(); }));
  }
  list_ = ui_.need<TList>(panel_, "eDThenDart_list");
  count_ = ui_.need<TText>(panel_, "thenDartNum_txt");
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<AThendartListItemView>(row); });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowPitch));
    conns_.push_back(list_->listPanel->changeSignal.add([this](int index) { selectionChanged(index); }));
    list_->showList();
  }
  BiaoProxy::getInstance().sendSelectAcceptExpressList();
}

void AThendartListPopuoView::updataInfo() {
  if (closed_) return;
  const BiaoProxy& proxy = BiaoProxy::getInstance();
  if (proxy.thenDartArr && !proxy.thenDartArr->empty() && list_ && list_->listPanel) {
    shown_ = *proxy.thenDartArr;
    std::vector<nlohmann::json> data;
    ++fills_;
    for (std::size_t i = 0; i < shown_.size(); ++i) data.push_back(AThendartListItemView::typeRow(i, fills_));
    list_->listPanel->setData(std::move(data));
    list_->listPanel->setVerticalScrollPosition(0);
    // New data: nothing is chosen, whether or not the list reports the cleared selection.
    current_.reset();
  }
  if (count_) count_->engine::Label::setText(std::to_string(proxy.thenDartNum));
}

void AThendartListPopuoView::selectionChanged(int index) {
  if (shown_.empty()) return;
  current_ = index >= 0 && static_cast<std::size_t>(index) < shown_.size() ? shown_[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

void AThendartListPopuoView::receive() {
  if (closed_) return;
  if (!current_) {
    StaticFunctionClass::promptMsg(kChooseText, 1, "ok");
    return;
  }
  BiaoProxy::getInstance().sendAcceptExpress(Payload().with("expressTId", current_->expressTId));
}

void AThendartListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
