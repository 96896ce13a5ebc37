/*
 * Fills a three-column list with the goods of the chosen tab and keeps the points line and the
 * cells' looks up to date. build wires the controls and makes the first selection, and selectTab
 * then supplies the rows as bare goods ids that the cells look up themselves. A purchase in one
 * cell comes back through redrawAll to redrawCells, while the user object's reBound callback leads
 * to showPoints. The methods reached from those callbacks check closed_ first, since they can be
 * called after closing.
 */
#include "application/view/ui/components/integral/IntegralListPopuoView.h"

#include "application/model/AppModelList.h"
#include "application/model/CDataModel.h"
#include "application/model/GoodsProxy.h"
#include "application/utils/effect/MaxOrMin.h"
#include "application/view/ui/components/integral/IntegralListItemClass.h"

namespace dorvane {

IntegralListPopuoView::IntegralListPopuoView(std::string name, std::weak_ptr<BaseMediator> host,
                                             std::optional<Payload> data)
    : PopupPanelView(std::move(name), std::move(host), std::move(data), "integralList", kGroup) {
  setName("IntegralListPopuoView");
}

void IntegralListPopuoView::build() {
  const float s = showPanel("Integral_panel", 2);
  if (!panel_) return;
  tabs_ = ui_.need<TTabBar>(panel_, "tetle_TabBar");
  list_ = ui_.need<TList>(panel_, "shop_list");
  close_ = ui_.need<TButton>(panel_, "close_btn");
  points_ = ui_.need<TText>(panel_, "jifen_txt");
  if (close_) conns_.push_back(close_->triggeredSignal.add([this] { close(); }));
  // The callbacks on the user object and in the cells can outlast this view; through the weak
  // pointer they do nothing once it is gone.
  std::weak_ptr<BaseMediator> weak = std::static_pointer_cast<BaseMediator>(shared_from_this());
  if (auto& user = AppModelList::getInstance().cdataModel().userObject) {
    user->reBound = [weak] {
      if (auto self = std::static_pointer_cast<IntegralListPopuoView>(weak.lock())) self->showPoints();
    };
  }
  showPoints();
  if (list_ && list_->listPanel) {
    const pugi::xml_node row = list_->itemXml;
    auto redrawAll = [weak] {
      if (auto self = std::static_pointer_cast<IntegralListPopuoView>(weak.lock())) self->redrawCells();
    };
    list_->listPanel->setSelectable(false);
    list_->listPanel->setItemRendererFactory(
        [row, redrawAll] { return std::make_shared<IntegralListItemClass>(row, redrawAll); });
    auto layout = engine::ListLayout::tiled(0, 0).itemSize(IntegralListItemClass::kCellWidth,
                                                           IntegralListItemClass::kCellHeight);
    layout.columns = kColumns;
    list_->listPanel->setLayout(layout);
    list_->showList();
  }
  // The handler is set before the first selection, so that choosing tab 0 also fills the list.
  // Without a tab bar the list is filled directly.
  if (tabs_) tabs_->downFun = [this](int tab) { selectTab(tab); };
  if (tabs_) tabs_->setSelectedIndex(0);
  else selectTab(0);
  MaxOrMin::startMax(panel_, nullptr, s);
}

void IntegralListPopuoView::showPoints() {
  if (closed_ || !points_) return;
  const auto& user = AppModelList::getInstance().cdataModel().userObject;
  points_->setText(std::to_string(user ? user->money4 : 0));
}

// Tab 0 takes the cards and any other index the equipment. shown_ is rebuilt beside the rows, so
// both hold the same ids in the same order.
void IntegralListPopuoView::selectTab(int tab) {
  if (closed_ || !list_ || !list_->listPanel) return;
  auto& goods = GoodsProxy::getInstance();
  const GoodsProxy::GoodsList* chosen = tab == 0 ? goods.getIntegralCardType() : goods.getIntegralEquipType();
  std::vector<nlohmann::json> rows;
  shown_.clear();
  // A tab with nothing on sale shows no goods, not the other tab's.
  if (chosen)
    for (const auto& g : *chosen) {
      rows.push_back({{"goodsId", g->goodsId}});
      shown_.push_back(g->goodsId);
    }
  // The same tab again builds its rows anew.
  list_->listPanel->setData({});
  list_->listPanel->setData(std::move(rows));
}

void IntegralListPopuoView::redrawCells() {
  if (closed_ || !list_ || !list_->listPanel) return;
  // Only the renderers in view are redrawn; a cell reads the points anew whenever its data is set.
  for (const auto& r : list_->listPanel->visibleRenderers())
    if (auto cell = std::dynamic_pointer_cast<IntegralListItemClass>(r)) cell->redraw();
}

void IntegralListPopuoView::close() {
  // The teardown is passed to popOutThen as a callback, and in it delPanel runs before the view
  // leaves its parent.
  popOutThen([this] {
    delPanel();
    removeFromParent(false);
  });
}

void IntegralListPopuoView::clearPanel() {
  // downFun holds a bare this, so it is cleared before the tab bar is let go, in case something
  // else still holds the bar.
  if (tabs_) tabs_->downFun = nullptr;
  list_.reset();
  tabs_.reset();
  points_.reset();
  close_.reset();
}

}  // namespace dorvane
