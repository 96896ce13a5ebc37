/*
 * Lists the spare items that can serve as material and lets the rows edit one selection list
 * shared with the caller. The constructor keeps a copy of the incoming selection, and build runs
 * once when the view reaches the stage, creating rows that report each change to selectionChanged.
 * Both buttons end in reopen, which writes the resulting selection into the shared list and
 * dispatches strengthenViewSignal: return passes the kept copy, confirm the current list.
 */
#include "application/view/ui/components/strengthen/StrengDataListPopuoView.h"

#include <algorithm>
#include <cmath>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/strengthen/StrengDataListItemClass.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// The sort key of the candidates; an item of another type ranks as 0.
int rankOf(const BaseCardObject& r) {
  if (const auto* c = dynamic_cast<const CardObject*>(&r)) return c->cardRank;
  if (const auto* e = dynamic_cast<const EquipObject*>(&r)) return e->equipRank;
  return 0;
}

}  // namespace

// equip_ is initialised from card_, so card_ must stay declared before it. When both arguments are
// given the card wins and equip_ stays null.
StrengDataListPopuoView::StrengDataListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                 const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      card_(args.shared<CardObject>("card")),
      equip_(card_ ? nullptr : args.shared<EquipObject>("equip")),
      selectArr_(args.shared<CDataModel::CopyList>("selectArr")),
      returnFun_(args.fn<void()>("returnFun")),
      closeFun_(args.fn<void()>("close")) {
  setName("StrengDataListPopuoView");
  // From here on selectArr_ is never null, which the rows, the counters and reopen rely on.
  if (!selectArr_) selectArr_ = std::make_shared<CDataModel::CopyList>();
  // A copy of the contents, not of the pointer: the rows edit the shared list in place, and goBack
  // needs the state from before.
  returnArr_ = *selectArr_;
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Only the view's own arrival on the stage counts, and the flags keep it from being built
    // twice or after delPanel.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

StrengDataListPopuoView::~StrengDataListPopuoView() = default;

// Cards come from the whole collection, equipment only from the target's type, and without a
// target the list is empty. The target is excluded by pointer and by id, so another object with
// the same id is left out too. The sort is stable: ranks 3, 1, 3, 2 become 1, 2, 3, 3 with the two
// threes in their model order.
CDataModel::CopyList StrengDataListPopuoView::candidates(const CardPtr& card, const EquipPtr& equip) {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  CDataModel::CopyList out;
  if (card) {
    for (const auto& c : model.cardArray)
      if (c && c->teamIndex <= 0 && c != card && c->id != card->id) out.push_back(c);
  } else if (equip) {
    for (const auto& e : model.getEquipType(equip->equipType))
      if (e && e->layout_line <= 0 && e != equip && e->id != equip->id) out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return rankOf(*a) < rankOf(*b); });
  return out;
}

void StrengDataListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  top_ = ui_.needPart<TPanel>("strengDataTop_panel");
  panel_ = ui_.needPart<TPanel>("strengData_panel");
  bottom_ = ui_.needPart<TPanel>("strengDataBottom_panel");
  if (!top_ || !panel_ || !bottom_) return;
  // The list panel goes in first, so the top and bottom panels are drawn over it.
  addChild(panel_);
  addChild(top_);
  addChild(bottom_);
  const double factor = StaticFunctionClass::adaptive(*top_, 2);
  StaticFunctionClass::adaptive(*panel_, 2);
  StaticFunctionClass::adaptive(*bottom_, 2);
  const auto& config = GameConfig::getInstance();
  // The panel's height is scaled before it is subtracted: on a stage 1280 high, a panel of 100 at
  // factor 2 sits at y = 1080.
  bottom_->setY(static_cast<float>(config.stageFullHeight - bottom_->hheight * factor));
  return_ = ui_.need<TButton>(top_, "return_btn");
  list_ = ui_.need<TList>(panel_, "strengData_list");
  num_ = ui_.need<TText>(bottom_, "num_txt");
  exp_ = ui_.need<TText>(bottom_, "exp_txt");
  select_ = ui_.need<TButton>(bottom_, "select_btn");
  if (num_) num_->isStop = true;
  itemArr_ = candidates(card_, equip_);
  if (list_ && list_->listPanel) {
    // The list fills the space between the top and the bottom panel.
    if (factor > 0) {
      // Stage positions are divided by the factor to get layout units. With factor 2, the panel at
      // 200, the list at 10 and the bottom panel at 1080, top is 110 and the height 540 - 110 =
      // 430.
      const float top = panel_->y() / static_cast<float>(factor) + list_->y();
      const float height = bottom_->y() / static_cast<float>(factor) - top;
      if (height > 0) {
        list_->hheight = height;
        list_->listPanel->setSize(list_->wwidth, height);
      }
    }
    const pugi::xml_node rowXml = list_->itemXml;
    const bool equipMode = !card_;
    const std::string heroName = card_ ? card_->cardName : "";
    std::weak_ptr<StrengDataListPopuoView> weak = std::static_pointer_cast<StrengDataListPopuoView>(shared_from_this());
    auto selection = selectArr_;
    // The rows toggle themselves, so the list's own selection is switched off.
    list_->listPanel->setSelectable(false);
    // The view owns the list and the list keeps this factory, so a strong pointer to the view
    // would form a cycle. The selection is captured as a shared pointer, so that all rows edit the
    // same list.
    list_->listPanel->setItemRendererFactory([rowXml, equipMode, heroName, weak, selection] {
      auto r = std::make_shared<StrengDataListItemClass>(rowXml, equipMode);
      r->selectItem = selection;
      r->cardName = heroName;
      r->selectFun = [weak] {
        if (auto self = weak.lock()) self->selectionChanged();
      };
      return r;
    });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowHeight));
    // A row gets only the id and looks the item up in the model itself.
    std::vector<nlohmann::json> rows;
    for (const auto& it : itemArr_) rows.push_back({{"id", it->id}});
    list_->listPanel->setData(std::move(rows));
    list_->showList();
  }
  showCounters();
  if (return_) conns_.push_back(return_->triggeredSignal.add([this] { goBack(); }));
  if (select_) conns_.push_back(select_->triggeredSignal.add([this] { confirm(); }));
}

void StrengDataListPopuoView::showCounters() {
  if (closed_) return;
  double exp = 0;
  // Fractions are summed first and dropped once at the end: two items worth 10.6 each show 21,
  // though each row shows 10.
  for (const auto& m : *selectArr_) {
    if (auto c = std::dynamic_pointer_cast<CardObject>(m)) exp += StaticFunctionClass::getCardExp(*c);
    else if (auto e = std::dynamic_pointer_cast<EquipObject>(m)) exp += StaticFunctionClass::getEquipExp(*e);
  }
  if (num_) num_->setText(std::to_string(selectArr_->size()));
  if (exp_) exp_->setText(std::to_string(static_cast<long long>(std::floor(exp))));
}

void StrengDataListPopuoView::selectionChanged() {
  showCounters();
  if (closed_ || !list_ || !list_->listPanel) return;
  // Only visible rows are refreshed; a row filled later sets its grey state in its own commitData.
  // Each closure owns its row, which therefore lives until the closure is released.
  std::vector<std::function<void()>> refreshes;
  for (const auto& r : list_->listPanel->visibleRenderers())
    if (auto row = std::dynamic_pointer_cast<StrengDataListItemClass>(r)) refreshes.push_back([row] { row->isMaxNum(); });
  StrengProxy::getInstance().commitData(refreshes);
}

std::shared_ptr<StrengDataListItemClass> StrengDataListPopuoView::row(int index) const {
  if (!list_ || !list_->listPanel) return nullptr;
  return std::dynamic_pointer_cast<StrengDataListItemClass>(list_->listPanel->rendererFor(index));
}

// The selection is taken by value, since confirm passes the very list that is assigned here and
// goBack must keep its copy. Without a target nothing is written or dispatched.
void StrengDataListPopuoView::reopen(CDataModel::CopyList selection) {
  if (!card_ && !equip_) return;
  *selectArr_ = std::move(selection);
  Payload data = Payload().withAny("selectArr", selectArr_).withAny("returnFun", returnFun_);
  if (card_) data.withAny("card", card_);
  if (equip_) data.withAny("equip", equip_);
  GameSignals::strengthenViewSignal.dispatch(
      Payload::named(card_ ? "strengthen_card_view" : "strengthen_equip_view").withAny("data", data));
}

void StrengDataListPopuoView::goBack() { reopen(returnArr_); }

void StrengDataListPopuoView::confirm() { reopen(*selectArr_); }

// Only passes the request to the caller's callback; the clean-up is in delPanel.
void StrengDataListPopuoView::close() {
  if (closeFun_) closeFun_();
}

std::string StrengDataListPopuoView::text(const char* name) const {
  // The panels are searched in this order and the first text of that name wins; if there is none,
  // the result is empty.
  for (const auto& p : {bottom_, top_, panel_})
    if (auto t = p ? p->sonDisplayAs<TText>(name) : nullptr) return t->text();
  return "";
}

void StrengDataListPopuoView::delPanel() {
  if (closed_) return;
  // Set before the children go, so that a late row callback no longer touches the counters or the
  // list.
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  removeChildren(0, -1, true);
}

}  // namespace dorvane
