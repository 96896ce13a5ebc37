/*
 * Lets the player choose a cart type and sends the request to accept it. build() connects the
 * controls and asks for the types; updataInfo() copies them to shown_ and gives the rows only
 * their indexes. selectionChanged() turns a row index back into an entry of shown_, whose
 * expressTId receive() sends.
 */
#include "application/view/ui/components/athletics/AThendartListPopuoView.h"

#include "application/model/BiaoProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/athletics/AThendartListItemView.h"

namespace dorvane {

namespace {

constexpr float kRowPitch = 173;
constexpr float kReceiveX = 630;
constexpr float kReceiveY = 230;

}  // namespace

AThendartListPopuoView::AThendartListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                               const Payload& args)
    : AthleticsListPopuoView(name, std::move(host), args, "AThendartListPopuoView", "escortAccept") {}

void AThendartListPopuoView::build() {
  refreshOn("updata_thenDart_list", [this] { updataInfo(); });
  panel_ = ui_.needPart<TPanel>("enDThenDartView_panel");
  receive_ = ui_.needPart<TButton>("receive_btn");
  if (panel_) addChild(panel_);
  if (receive_) {
    addChild(receive_);
    // Set after addChild(), so that the layout's own place does not win over this one.
    receive_->setPosition(kReceiveX, kReceiveY);
    conns_.push_back(receive_->triggeredSignal.add([this] { receive(); }));
  }
  buildList(
      panel_, "eDThenDart_list", kRowPitch,
      [](pugi::xml_node row) { return std::make_shared<AThendartListItemView>(row); },
      [this](int index) { selectionChanged(index); });
  count_ = ui_.need<TText>(panel_, "thenDartNum_txt");
  // Requested last, once the list and the count text exist to take the answer.
  BiaoProxy::getInstance().sendSelectAcceptExpressList();
}

void AThendartListPopuoView::updataInfo() {
  if (closed_) return;
  const BiaoProxy& proxy = BiaoProxy::getInstance();
  // A missing or empty array leaves the old rows and the choice standing; the count below is
  // updated either way.
  if (proxy.thenDartArr && !proxy.thenDartArr->empty() && list_ && list_->listPanel) {
    shown_ = *proxy.thenDartArr;
    std::vector<nlohmann::json> data;
    // Indexes repeat from one refresh to the next, so the counter is what makes the data differ:
    // type 0 with fill 1, then type 0 with fill 2.
    ++fills_;
    for (std::size_t i = 0; i < shown_.size(); ++i) data.push_back(AThendartListItemView::typeRow(i, fills_));
    showRows(std::move(data));
    // New data: nothing is chosen, whether or not the list reports the cleared selection.
    current_.reset();
  }
  if (count_) count_->engine::Label::setText(std::to_string(proxy.thenDartNum));
}

// An index out of range, such as -1 for no selection, clears the choice.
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
  // Only the request goes out here; the rows and the count stay as they are until the next refresh
  // event.
  BiaoProxy::getInstance().sendAcceptExpress(Payload().with("expressTId", current_->expressTId));
}

}  // namespace dorvane
