/*
 * Builds the backpack panel once, when the view reaches the stage, then refills one shared list
 * for whichever tab is chosen. entriesOf picks and orders ids from the player's data; the rows
 * carry just the id and look the record up again when drawn. selectTab does all the filling, for
 * the tab bar and for the first display alike. Once delPanel has set closed_, selectTab and
 * userInfo do nothing.
 */
#include "application/view/ui/components/backpack/BackpackListPopuoView.h"

#include <algorithm>

#include "application/GameConfig.h"
#include "application/event/GameSignals.h"
#include "application/event/tutorial/TutorialEventManager.h"
#include "application/model/AppModelList.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/backpack/CardListItemClass.h"
#include "application/view/ui/components/backpack/EquipListItemClass.h"
#include "application/view/ui/components/backpack/ItemListItemClass.h"
#include "application/view/ui/components/strengthen/StrengthenSupport.h"
#include "engine/data/Json.h"
#include "engine/event/Event.h"

namespace dorvane {

namespace {

// Cuts first, then drops nulls, sorts, and lifts the entries in use. The cut follows the model's
// order: with limit 50 the 51st entry is not listed whatever its rank, and a null among the first
// 50 takes up a place. A negative limit means no cut.
template <typename Ptr, typename Rank, typename InUse>
std::vector<double> ordered(std::vector<Ptr> list, int limit, Rank rank, InUse inUse) {
  if (limit >= 0 && static_cast<int>(list.size()) > limit) list.resize(static_cast<std::size_t>(limit));
  std::erase(list, nullptr);
  // Rank decides, then level: rank 4 level 1 comes before rank 3 level 60. Equal entries keep the
  // model's order.
  std::stable_sort(list.begin(), list.end(), [&](const Ptr& a, const Ptr& b) {
    if (rank(*a) != rank(*b)) return rank(*a) > rank(*b);
    return a->level > b->level;
  });
  // A stable partition keeps the order just made inside both groups.
  std::stable_partition(list.begin(), list.end(), [&](const Ptr& p) { return inUse(*p); });
  std::vector<double> ids;
  for (const auto& p : list) ids.push_back(p->id);
  return ids;
}

}  // namespace

BackpackListPopuoView::BackpackListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host,
                                             const Payload& args)
    : FeatureSubView(name, std::move(host), args), tab_(engine::readInt(args.plain(), "page")) {
  setName("BackpackListPopuoView");
  if (tab_ < 0 || tab_ >= kTabs) tab_ = 0;
  added_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
    // Building waits for the view's own arrival on stage, because shared_from_this needs an owner
    // and the constructor has none yet.
    if (e.target() != this || built_ || closed_) return;
    build();
  });
}

BackpackListPopuoView::~BackpackListPopuoView() = default;

std::vector<double> BackpackListPopuoView::entriesOf(int tab, int limit) {
  const CDataModel& model = AppModelList::getInstance().cdataModel();
  if (tab == 0)
    return ordered(model.cardArray, limit, [](const CardObject& c) { return c.cardRank; },
                   [](const CardObject& c) { return c.teamIndex > 0; });
  // Tabs 1 to 3 stand for the equipment types 0 to 2.
  if (tab >= 1 && tab <= 3)
    return ordered(model.getEquipType(tab - 1), limit, [](const EquipObject& e) { return e.equipRank; },
                   [](const EquipObject& e) { return e.layout_line > 0; });
  // Props keep the model's order and ignore the limit.
  std::vector<double> ids;
  for (const auto& p : model.propCard)
    if (p) ids.push_back(p->propId);
  return ids;
}

void BackpackListPopuoView::build() {
  built_ = true;
  added_.disconnect();
  panel_ = ui_.needPart<TPanel>("backpack_panel");
  if (!panel_) return;
  addChild(panel_);
  const double factor = StaticFunctionClass::adaptive(*panel_, 2);
  list_ = ui_.need<TList>(panel_, "backpackList_list");
  tabs_ = ui_.need<TTabBar>(panel_, "back_TabBar");
  page_ = ui_.need<TText>(panel_, "page_txt");
  gold_ = ui_.need<TText>(panel_, "gold_txt");
  copper_ = ui_.need<TText>(panel_, "copper_txt");
  sell_ = ui_.need<TButton>(panel_, "sell_btn");
  if (page_) page_->isStop = true;
  const auto& system = GameConfig::getInstance().initSystemInfo;
  // Without system info the limit is 0, so the first four tabs list nothing.
  limit_ = system ? system->cardsMax : 0;
  StrengthenSupport::holdRedraw(std::static_pointer_cast<BackpackListPopuoView>(shared_from_this()));
  userInfo();
  if (list_ && list_->listPanel) {
    list_->listPanel->setSelectable(false);
    fitList(factor);
    list_->showList();
  }
  if (tabs_) {
    tabs_->move = 0;
    // The handler goes in before the index is set, so that the opening selection can reach
    // selectTab; without a tab bar the call is made directly.
    tabs_->downFun = [this](int index) { selectTab(index); };
    tabs_->setSelectedIndex(tab_);
  } else {
    selectTab(tab_);
  }
  if (sell_) conns_.push_back(sell_->triggeredSignal.add([this] { openSell(); }));
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial6", 1);
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial7", 1);
}

// Stretches the list down to the bottom bar. Dividing by the panel's factor turns the bar's y into
// panel units: a bar at 900 with factor 1.5 is at 600, so a list at y 100 gets 600 - 100 - 8 =
// 492. With no bar on stage or no room left, the layout's height stays.
void BackpackListPopuoView::fitList(double factor) {
  auto& bar = BottomManager::getInstance();
  if (!bar.stage() || factor <= 0) return;
  const float height = static_cast<float>(bar.y() / factor) - list_->y() - kAboveBar;
  if (height <= 0) return;
  list_->hheight = height;
  list_->listPanel->setSize(list_->wwidth, height);
}

// The tab is copied rather than read through the view, so the function still works after the view
// is gone.
std::function<void()> BackpackListPopuoView::reopenFun() const {
  const int tab = tab_;
  return [tab] { GameSignals::scenesViewSignal.dispatch(Payload::named("scenes_package_view").with("data", tab)); };
}

void BackpackListPopuoView::selectTab(int tab) {
  if (closed_ || tab < 0 || tab >= kTabs) return;
  tab_ = tab;
  const std::vector<double> ids = entriesOf(tab, limit_);
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto back = reopenFun();
    // The row class and layout are set before setData, because the kinds read different keys:
    // props look for propId, the others for id. The way back is taken after tab_ changes, so it
    // leads to the tab now shown.
    if (tab == 0) {
      list_->listPanel->setItemRendererFactory([row, back] { return std::make_shared<CardListItemClass>(row, back); });
      list_->listPanel->setLayout(engine::ListLayout::vertical(kRowHeight));
    } else if (tab < kPropsTab) {
      list_->listPanel->setItemRendererFactory([row, back] { return std::make_shared<EquipListItemClass>(row, back); });
      list_->listPanel->setLayout(engine::ListLayout::vertical(kRowHeight));
    } else {
      list_->listPanel->setItemRendererFactory([row] { return std::make_shared<ItemListItemClass>(row); });
      list_->listPanel->setLayout(engine::ListLayout::vertical(kPropRowHeight));
    }
    std::vector<nlohmann::json> rows;
    for (double id : ids) rows.push_back(tab == kPropsTab ? nlohmann::json{{"propId", id}} : nlohmann::json{{"id", id}});
    list_->listPanel->setData(std::move(rows));
    list_->listPanel->scrollToIndex(0);
  }
  const bool counted = tab < kPropsTab;
  if (page_) {
    page_->setVisible(counted);
    page_->setText(std::to_string(ids.size()) + "/" + std::to_string(limit_));
  }
  if (sell_) sell_->setVisible(counted);
  TutorialEventManager::getInstance().WaitEventActionCallback("tutorial7", 2);
}

void BackpackListPopuoView::userInfo() {
  if (closed_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  if (gold_) gold_->setText(std::to_string(user ? user->money1 : 0));
  if (copper_) copper_->setText(std::to_string(user ? user->money2 : 0));
}

void BackpackListPopuoView::openSell() {
  const int tab = tab_;
  // Declared as std::function because the sell screen asks for it with fn<void()>; the copied tab
  // reopens the same list.
  std::function<void()> back = [tab] {
    GameSignals::backpackViewSignal.dispatch(Payload::named("backpack_scenes_in_view").with("page", tab));
  };
  GameSignals::backpackViewSignal.dispatch(Payload::named("backpack_sell_view").with("type", tab).withAny("returnFun", back));
}

std::string BackpackListPopuoView::text(const char* name) const {
  auto t = panel_ ? panel_->sonDisplayAs<TText>(name) : nullptr;
  return t ? t->text() : "";
}

// A second call does nothing. The tab handler is cleared because it holds a bare this.
void BackpackListPopuoView::delPanel() {
  if (closed_) return;
  closed_ = true;
  conns_.clear();
  added_.disconnect();
  if (tabs_) tabs_->downFun = nullptr;
  StrengthenSupport::releaseRedraw(this);
}

}  // namespace dorvane
