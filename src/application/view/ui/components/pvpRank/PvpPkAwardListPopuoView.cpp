/*
 * Runs the list of goods inside an exchange pane that the caller supplies. The constructor finds
 * the list, gives it its row factory and layout, fills it and stretches it down to the bottom bar;
 * updataInfo later fills it again from GoodsProxy. Without the list control nothing is set up, and
 * later refreshes return early.
 */
#include "application/view/ui/components/pvpRank/PvpPkAwardListPopuoView.h"

#include <cstdio>
#include <vector>

#include "application/model/GoodsProxy.h"
#include "application/utils/StaticFunctionClass.h"
#include "application/view/BottomManager.h"
#include "application/view/ui/components/pvpRank/PvpPkAwardListItemView.h"

namespace dorvane {

PvpPkAwardListPopuoView::PvpPkAwardListPopuoView(TPanelPtr pane, TTextPtr prestige)
    : pane_(std::move(pane)), prestige_(std::move(prestige)) {
  list_ = pane_ ? pane_->sonDisplayAs<TList>("pvpPkAward_list") : nullptr;
  if (!list_ || !list_->listPanel) {
    std::fprintf(stderr, "[pvpRank] the exchange pane has no list pvpPkAward_list\n");
    return;
  }
  const pugi::xml_node row = list_->itemXml;
  auto& panel = *list_->listPanel;
  panel.setSelectable(false);
  panel.setItemRendererFactory([row] { return std::make_shared<PvpPkAwardListItemView>(row); });
  // Rows measure nothing: the room after the last pitch lets the last row scroll into view.
  engine::ListLayout layout = engine::ListLayout::vertical(kRowHeight);
  layout.paddingBottom = kRowHeight;
  panel.setLayout(layout);
  list_->showList();
  listGoods();
  const double scale = StaticFunctionClass::getScale(2);
  // The bar's position is divided by the scale to bring it to the pane's units. With the bar at
  // 900, a scale of 1.5 and the pane at 100, 500 less kAboveBar remains. A result of zero or less
  // leaves the list at its layout size.
  const float height = BottomManager::getInstance().y() / static_cast<float>(scale > 0 ? scale : 1) - pane_->y() - kAboveBar;
  if (height > 0) {
    list_->hheight = height;
    panel.setSize(list_->wwidth, height);
  }
}

void PvpPkAwardListPopuoView::listGoods() {
  const auto* goods = GoodsProxy::getInstance().getPrestigeType();
  // With no goods to show, the rows already listed stay.
  if (!goods || goods->empty()) return;
  // The counter goes into every row, so the data of one goods differs between two listings: goods
  // 5 carries _gen 1 at first and _gen 2 after a refresh.
  ++generation_;
  std::vector<nlohmann::json> rows;
  for (const auto& g : *goods)
    if (g) rows.push_back({{"goodsId", g->goodsId}, {"_gen", generation_}});
  list_->listPanel->setData(std::move(rows));
}

void PvpPkAwardListPopuoView::updataInfo() {
  if (released_ || !list_ || !list_->listPanel) return;
  listGoods();
}

}  // namespace dorvane
