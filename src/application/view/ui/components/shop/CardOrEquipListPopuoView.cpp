#include "application/view/ui/components/shop/CardOrEquipListPopuoView.h"

#include "application/event/GameSignals.h"
#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/ShopProxy.h"
#include "application/view/ui/common/CommonButtonView.h"
#include "engine/data/Json.h"

namespace dorvane {

namespace {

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
    : PopupPanelView(name, std::move(host), args, "cardOrEquipList", nullptr),
      goodsId_(engine::readInt(args.plain(), "goodsId")),
      entries_(entriesOf(args)),
      delFun_(args.fn<void()>("close")) {
  setName("CardOrEquipListPopuoView");
}

void CardOrEquipListPopuoView::build() {
  panel_ = ui_.needPart<TPanel>("buyarmedescort_panel");
  if (!panel_) return;
  addChild(panel_);
  auto info = ui_.need<TPanel>(panel_, "info_panel");
  silverTxt_ = ui_.need<TText>(info, "money1_txt");
  ingotTxt_ = ui_.need<TText>(info, "money2_txt");
  prestigeTxt_ = ui_.need<TText>(info, "money3_txt");
  list_ = ui_.need<TList>(panel_, "buyList_list");
  if (const auto& user = AppModelList::getInstance().cdataModel().userObject) {
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<CardOrEquipListPopuoView>(weak.lock())) self->refreshMoney();
    };
  }
  refreshMoney();
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto& list = *list_->listPanel;
    list.setItemRendererFactory([row, entries = entries_] {
      return std::make_shared<CardOrEquipListItemClass>(row, entries);
    });
    list.setLayout(engine::ListLayout::vertical(kRowGap));
    std::vector<nlohmann::json> rows;
    for (std::size_t i = 0; i < entries_->size(); ++i) rows.push_back({{"index", i}});
    if (!rows.empty()) list.setData(std::move(rows));
    list_->showList();
  }
}

void CardOrEquipListPopuoView::initCommon() {
  auto host = parent();
  const auto& side = CommonButtonView::getInstance();
  if (host) host->addChild(side);
  side->delSprite();
  side_.clear();
  returnBtn_ = side->showCommon({"return2_btn", kSideRight, kSideTop});
  buyBtn_ = side->showCommon({"agreebuy_btn", kBuyRight, kSideTop});
  if (buyBtn_) side_.push_back(buyBtn_->triggeredSignal.add([this] { buy(); }));
  if (returnBtn_) side_.push_back(returnBtn_->triggeredSignal.add([this] { returnToShop(); }));
}

void CardOrEquipListPopuoView::refreshMoney() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (!user) return;
  if (silverTxt_) silverTxt_->setText(std::to_string(user->money2));
  if (ingotTxt_) ingotTxt_->setText(std::to_string(user->money1));
  if (prestigeTxt_) prestigeTxt_->setText(std::to_string(user->money3));
}

void CardOrEquipListPopuoView::buy() {
  if (!closed_) ShopProxy::getInstance().sendBuyItem(goodsId_);
}

void CardOrEquipListPopuoView::returnToShop() {
  if (!closed_) GameSignals::shopViewSignal.dispatch(Payload::named("shop_list_view"));
}

void CardOrEquipListPopuoView::close() {
  if (delFun_) delFun_();
}

void CardOrEquipListPopuoView::clearPanel() {
  side_.clear();
  list_.reset();
}

}  // namespace dorvane
