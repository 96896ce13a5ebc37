/*
 * Turns a sweep reply into a popup: two totals as text and a horizontal row of gained items. The
 * constructor keeps the reply, build() fills the controls and sorts the ids into shown_, and the
 * list draws its rows from that vector.
 */
#include "application/view/ui/components/bright/BrightResultView.h"

#include <string>

#include "application/model/CardProxy.h"
#include "application/model/EquipProxy.h"
#include "application/view/ui/components/bright/BrightResultListItemClass.h"
#include "engine/data/Json.h"
#include "engine/ui/List.h"
#include "system/utils/tcontrol/TButton.h"

namespace dorvane {

namespace {

constexpr float kShade = 0.8f;
constexpr float kLeftMargin = 25, kRightMargin = 110;

// Takes a number sent as text unchanged and cuts a fraction toward zero, so 12.7 reads "12". A
// missing key, null or other type reads "0".
std::string numberText(const nlohmann::json& reply, const char* key) {
  const nlohmann::json* v = engine::findKey(reply, key);
  if (!v || v->is_null()) return "0";
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number_integer()) return std::to_string(v->get<long long>());
  if (v->is_number()) return std::to_string(static_cast<long long>(v->get<double>()));
  return "0";
}

}  // namespace

BrightResultView::BrightResultView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "sweepResult", kGroup) {
  setName("BrightResultView");
  // With no object to read, the empty reply still builds: both totals read "0" and no item is
  // listed.
  if (getData && getData->value("data").is_object()) reply_ = getData->value("data");
  else reply_ = nlohmann::json::object();
}

void BrightResultView::build() {
  showPanel("brightResult_panel", 2, kShade);
  if (!panel_) return;
  if (auto coin = ui_.need<TPanel>(panel_, "frCoin_panel")) coin_ = ui_.need<TText>(coin, "num_txt");
  if (auto exp = ui_.need<TPanel>(panel_, "frExp_panel")) exp_ = ui_.need<TText>(exp, "num_txt");
  if (coin_) coin_->setText(numberText(reply_, "money"));
  if (exp_) exp_->setText(numberText(reply_, "exp"));
  if (auto ok = ui_.need<TButton>(panel_, "resultOK_btn")) conns_.push_back(ok->triggeredSignal.add([this] { close(); }));
  // Ids that are neither a card nor an equipment are left out.
  for (const nlohmann::json& id : engine::readArray(reply_, "cards")) {
    const long long n = engine::asInt64(id, 0);
    // Cards are asked first, so an id known to both proxies is shown as a card.
    if (CardProxy::getInstance().getCard(n)) shown_.push_back({{"card", n}});
    else if (EquipProxy::getInstance().getEquip(n)) shown_.push_back({{"equip", n}});
  }
  list_ = ui_.need<TList>(panel_, "rewardList_list");
  if (list_ && list_->listPanel) {
    // The factory captures its own copy of the row's XML handle, not this view.
    const pugi::xml_node row = list_->itemXml;
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([row] { return std::make_shared<BrightResultListItemClass>(row); });
    engine::ListLayout layout = engine::ListLayout::horizontal(kItemPitch);
    layout.paddingLeft = kLeftMargin;
    layout.paddingRight = kRightMargin;
    list_->listPanel->setLayout(layout);
    list_->showList();
    if (!shown_.empty()) list_->listPanel->setData(shown_);
  }
}

// The panel is taken down first, then the view leaves its parent.
void BrightResultView::close() {
  delPanel();
  removeFromParent(true);
}

void BrightResultView::clearPanel() {
  list_.reset();
  coin_.reset();
  exp_.reset();
}

}  // namespace dorvane
