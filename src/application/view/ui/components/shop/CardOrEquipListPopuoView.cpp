/*
 * Shows the handed cards or pieces of equipment as rows and offers to buy one goods id. The
 * payload is turned into a shared entry vector at construction; build gives that vector to the row
 * factory and feeds the list bare indexes, which each row resolves for itself. The side buttons
 * are wired separately in initCommon and lead to the shop proxy or to the shop view signal.
 */
#include "application/view/ui/components/shop/CardOrEquipListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ShopProxy.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

// Asks for the same key under both element types, so the caller need not say which it sent. Null
// elements are dropped, so an index counts kept entries: {a, null, b} gives a at 0 and b at 1. The
// result may be empty but is never null.
CardOrEquipListItemClass::Entries entriesOf(const Payload& args) {
  auto out = std::make_shared<std::vector<CardOrEquipListItemClass::Entry>>();
  if (const auto* cards = args.get<std::vector<CardPtr>>("collectionArr"))
    for (const auto& c : *cards)
      if (c) out->push_back({c, nullptr});
  if (const auto* equips = args.get<std::vector<EquipPtr>>("collectionArr"))
    for (const auto& e : *equips)
      if (e) out->push_back({nullptr, e});
  return out;
}

}  // namespace

CardOrEquipListPopuoView::CardOrEquipListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                                   const Payload& args)
    : ShopSideListView(name, std::move(host), args, "cardOrEquipList"),
      goodsId_(engine::readInt(args.plain(), "goodsId")),
      entries_(entriesOf(args)) {
  setName("CardOrEquipListPopuoView");
}

void CardOrEquipListPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("buyarmedescort_panel");
  if (!panel_) return;
  addChild(panel_);
  bindMoney();
  list_ = ui_.need<TList>(panel_, "buyList_list");
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    // The hook is stored on the user object, so it holds the view weakly: it neither keeps the
    // view alive nor touches it once it is gone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<CardOrEquipListPopuoView>(weak.lock())) self->refreshMoney();
    };
  }
  refreshMoney();
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto& list = *list_->listPanel;
    // The factory captures the row template and the shared vector by value, not the view, so
    // making a row does not depend on this object.
    list.setItemRendererFactory([row, entries = entries_] {
      return std::make_shared<CardOrEquipListItemClass>(row, entries);
    });
    list.setLayout(engine::ListLayout::vertical(kRowGap));
    std::vector<nlohmann::json> rows;
    // The index must match the position in entries_, because the row uses it to look its entry up.
    for (std::size_t i = 0; i < entries_->size(); ++i) rows.push_back({{"index", i}});
    if (!rows.empty()) list.setData(std::move(rows));
    list_->showList();
  }
}

void CardOrEquipListPopuoView::initCommon() {
  const auto& side = showSide();
  buyBtn_ = side->showCommon({"agreebuy_btn", kBuyRight, kSideTop});
  if (buyBtn_) side_.push_back(buyBtn_->triggeredSignal.add([this] { buy(); }));
  if (returnBtn_) side_.push_back(returnBtn_->triggeredSignal.add([this] { returnToShop(); }));
}

// Once the view is closed a tap sends nothing. The goods id is the one read at construction,
// whatever row the player looked at.
void CardOrEquipListPopuoView::buy() {
  if (!closed_) ShopProxy::getInstance().sendBuyItem(goodsId_);
}

void CardOrEquipListPopuoView::returnToShop() {
  if (!closed_) GameSignals::shopViewSignal.dispatch(Payload::named("shop_list_view"));
}

void CardOrEquipListPopuoView::clearPanel() {
  ShopSideListView::clearPanel();
  list_.reset();
}

}  // namespace dorvane
