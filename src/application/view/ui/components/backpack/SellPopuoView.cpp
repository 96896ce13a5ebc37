/*
 * Lets the player pick owned entries of one kind and sell them for silver. Two lists drive the
 * screen: sellArr_ is what the list shows, in order, and selectArr_ is what is picked, shared by
 * pointer with the rows and so changed in place. Rows and the filter view both alter the
 * selection, and delectItem then redraws the totals. A sale goes from sell through an optional
 * question to sendSell, and sold updates the model and the list when the request completes.
 */
#include "application/view/ui/components/backpack/SellPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/StrengProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/ui/components/backpack/SellListItemClass.h"
#include "application/view/ui/components/strengthen/StrengthenSupport.h"
#include "engine/data/Json.h"
#include "engine/data/TextConvert.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Cards and equipment keep their rank in different fields, so the type is tested; any other record
// counts as rank 0.
int rankOf(const BaseCardObject& r) {
  if (const auto* c = dynamic_cast<const CardObject*>(&r)) return c->cardRank;
  if (const auto* e = dynamic_cast<const EquipObject*>(&r)) return e->equipRank;
  return 0;
}

// Lowest rank first, the reverse of the backpack list. The records are dereferenced, so the list
// must hold no nulls.
void byRank(CDataModel::CopyList& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return rankOf(*a) < rankOf(*b); });
}

const char* labelOf(int kind) {
  switch (kind) {
    case 0: return "已选择镖师";
    case 1: return "已选择武器";
    case 2: return "已选择防具";
    default: return nullptr;
  }
}

}  // namespace

SellPopuoView::SellPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args)
    : FeatureSubView(name, std::move(host), args),
      kind_(engine::readInt(args.plain(), "type")),
      returnFun_(args.fn<void()>("returnFun")),
      closeFun_(args.fn<void()>("close")) {
  setName("SellPopuoView");
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

SellPopuoView::~SellPopuoView() = default;

// Leaves out nulls, heroes in the team, equipment being worn, and entries whose cardType or
// equipStype is 1. Kinds 1 and 2 read the equipment types 0 and 1; a kind outside 0 to 2 gives an
// empty list.
CDataModel::CopyList SellPopuoView::entriesOf(int kind) {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  CDataModel::CopyList out;
  if (kind == 0) {
    for (const auto& c : model.cardArray)
      if (c && c->teamIndex <= 0 && c->cardType != 1) out.push_back(c);
  } else if (kind == 1 || kind == 2) {
    for (const auto& e : model.getEquipType(kind - 1))
      if (e && e->layout_line <= 0 && e->equipStype != 1) out.push_back(e);
  }
  byRank(out);
  return out;
}

void SellPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("sell_panel");
  bottom_ = ui_.needPart<TPanel>("bottom_panel");
  if (!panel_ || !bottom_) return;
  addChild(panel_);
  addChild(bottom_);
  const double factor = StaticFunctionClass::adaptive(*panel_, 2);
  StaticFunctionClass::adaptive(*bottom_, 2);
  // Puts the bottom panel on the lower edge of the stage, using its scaled height: a stage of 960,
  // a height of 100 and a factor of 1.5 give y = 960 - 150 = 810.
  bottom_->setY(static_cast<float>(GameConfig::getInstance().stageFullHeight - bottom_->hheight * factor));
  list_ = ui_.need<TList>(panel_, "sell_list");
  sort_ = ui_.need<TButton>(panel_, "sort_btn");
  return_ = ui_.need<TButton>(panel_, "return_btn");
  copper_ = ui_.need<TText>(panel_, "copper_txt");
  gold_ = ui_.need<TText>(panel_, "gold_txt");
  enser_ = ui_.need<TButton>(bottom_, "enser_btn");
  num_ = ui_.need<TText>(bottom_, "num_txt");
  allMoney_ = ui_.need<TText>(bottom_, "allMoney_txt");
  type_ = ui_.need<TText>(bottom_, "type_txt");
  if (num_) num_->isStop = true;
  if (type_) {
    // A kind without a label keeps the layout's own text.
    if (const char* label = labelOf(kind_)) type_->setText(label);
  }
  StrengthenSupport::holdRedraw(std::static_pointer_cast<SellPopuoView>(shared_from_this()));
  // Shows the totals before any row exists. It reads through selectArr_ unchecked, so that pointer
  // must hold a list before build runs.
  delectItem();
  sellArr_ = entriesOf(kind_);
  if (list_ && list_->listPanel) {
    if (factor > 0) {
      // The list ends above the bottom panel; dividing by the factor brings that panel's y into
      // the list's units, so 810 at 1.5 becomes 540.
      const float height = bottom_->y() / static_cast<float>(factor) - list_->y() - kAboveBottom;
      if (height > 0) {
        list_->hheight = height;
        list_->listPanel->setSize(list_->wwidth, height);
      }
    }
    const pugi::xml_node rowXml = list_->itemXml;
    const bool equip = kind_ != 0;
    auto selection = selectArr_;
    // The row factory and the row callbacks hold the screen weakly. The screen owns the list that
    // owns them, so a strong pointer would form a cycle and keep it alive.
    std::weak_ptr<SellPopuoView> weak = std::static_pointer_cast<SellPopuoView>(shared_from_this());
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory([rowXml, equip, selection, weak] {
      auto r = std::make_shared<SellListItemClass>(rowXml, equip);
      r->selectArr = selection;
      r->delectItem = [weak] {
        if (auto self = weak.lock()) self->delectItem();
      };
      return r;
    });
    list_->listPanel->setLayout(engine::ListLayout::vertical(kRowHeight));
    list_->showList();
  }
  showList();
  if (sort_) conns_.push_back(sort_->triggeredSignal.add([this] { openFilter(); }));
  if (return_) conns_.push_back(return_->triggeredSignal.add([this] { goBack(); }));
  if (enser_) conns_.push_back(enser_->triggeredSignal.add([this] { sell(); }));
}

// Rebuilds the rows from sellArr_ without touching the selection, then redraws the totals.
void SellPopuoView::showList() {
  if (list_ && list_->listPanel) {
    std::vector<nlohmann::json> rows;
    for (const auto& e : sellArr_) rows.push_back({{"id", e->id}});
    list_->listPanel->setData(std::move(rows));
  }
  delectItem();
}

void SellPopuoView::delectItem() {
  if (closed_) return;
  if (allMoney_) allMoney_->setText(std::to_string(StaticFunctionClass::getExpMoney(*selectArr_)));
  if (num_) num_->setText(std::to_string(selectArr_->size()));
  userInfo();
}

void SellPopuoView::userInfo() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (copper_) copper_->setText(std::to_string(user ? user->money2 : 0));
  if (gold_) gold_->setText(std::to_string(user ? user->money1 : 0));
}

void SellPopuoView::openFilter() {
  byRank(sellArr_);
  // The filter view gets a copy of the list, so reordering it there cannot disturb this screen.
  auto list = std::make_shared<CDataModel::CopyList>(sellArr_);
  std::weak_ptr<SellPopuoView> weak = std::static_pointer_cast<SellPopuoView>(shared_from_this());
  std::function<void(const CDataModel::CopyList&)> back = [weak](const CDataModel::CopyList& picked) {
    if (auto self = weak.lock()) self->filtered(picked);
  };
  GameSignals::backpackViewSignal.dispatch(
      Payload::named("backpack_sell_show_view").withAny("selectArr", list).withAny("selectFun", back));
}

// The picked entries are copied into the existing selection list rather than a new one, because
// the rows hold a pointer to it. They also move to the top in the order given: with A, B, C, D
// listed and C picked, the list becomes C, A, B, D.
void SellPopuoView::filtered(const CDataModel::CopyList& picked) {
  if (closed_) return;
  *selectArr_ = picked;
  CDataModel::CopyList rest;
  for (const auto& e : sellArr_)
    if (std::find(picked.begin(), picked.end(), e) == picked.end()) rest.push_back(e);
  sellArr_ = picked;
  sellArr_.insert(sellArr_.end(), rest.begin(), rest.end());
  showList();
}

// Asks at most one question before selling. A rank of 4 or more is checked first, so a selection
// that is both high in rank and strengthened brings up just the rank question.
void SellPopuoView::sell() {
  if (closed_) return;
  if (selectArr_->empty()) return StaticFunctionClass::promptMsg(kNothingPicked);
  bool senior = false, strengthened = false;
  for (const auto& e : *selectArr_) {
    senior = senior || rankOf(*e) >= 4;
    strengthened = strengthened || e->upgradeCount > 0;
  }
  std::weak_ptr<SellPopuoView> weak = std::static_pointer_cast<SellPopuoView>(shared_from_this());
  // The answer may come after the screen has gone, so the callback takes the screen only if it
  // still exists.
  auto sendFun = [weak] {
    if (auto self = weak.lock()) self->sendSell();
  };
  if (senior) return StaticFunctionClass::promptMsg(kSenior, 1, "okno", sendFun);
  if (strengthened) return StaticFunctionClass::promptMsg(kStrengthened, 1, "okno", sendFun);
  sendSell();
}

void SellPopuoView::sendSell() {
  // Checked again because the selection may have changed while the question was open.
  if (closed_ || selectArr_->empty()) return;
  std::string cards;
  // Each id is followed by a comma, the last one included.
  for (const auto& e : *selectArr_) cards += engine::numberToText(e->id) + ",";
  std::weak_ptr<SellPopuoView> weak = std::static_pointer_cast<SellPopuoView>(shared_from_this());
  std::function<void()> done = [weak] {
    if (auto self = weak.lock()) self->sold();
  };
  StrengProxy::getInstance().sendSell(Payload().with("cards", cards).withAny("completeFun", done));
}

// The sold entries leave the model first, because entriesOf rebuilds the list from it and would
// otherwise bring them back.
void SellPopuoView::sold() {
  if (closed_) return;
  AppModelList::getInstance().cdataModel().deleteCardOrEquip(*selectArr_);
  sellArr_ = entriesOf(kind_);
  showList();
}

void SellPopuoView::goBack() {
  if (returnFun_) returnFun_();
}

void SellPopuoView::close() {
  if (closeFun_) closeFun_();
}

std::shared_ptr<SellListItemClass> SellPopuoView::row(int index) const {
  if (!list_ || !list_->listPanel) return nullptr;
  return std::dynamic_pointer_cast<SellListItemClass>(list_->listPanel->rendererFor(index));
}

std::string SellPopuoView::text(const char* name) const {
  // The bottom panel is searched first, so its text wins if both panels have the name.
  for (const auto& p : {bottom_, panel_})
    if (auto t = p ? p->sonDisplayAs<TText>(name) : nullptr) return t->text();
  return "";
}

// closed_ is set before the teardown, so late callbacks from the filter or the sale find the
// screen closed and return. Further calls do nothing.
void SellPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  StrengthenSupport::releaseRedraw(this);
  removeChildren(0, -1, true);
}

}  // namespace dorvane
