#include "application/view/ui/components/pvpRank/PvpPkFightListPopuoView.h"

#include <cstdio>
#include <vector>

#include "application/view/BottomManager.h"
#include "application/view/ui/components/pvpRank/PvpPkFightListItemView.h"

namespace dorvane {

PvpPkFightListPopuoView::PvpPkFightListPopuoView(TPanelPtr pane, double scale, StartFun start)
    : PvpPkFightListPopuoView(std::move(pane), scale, "pvpPkFight_list", [start](pugi::xml_node row) {
        return std::make_shared<PvpPkFightListItemView>(row, start);
      }) {}

PvpPkFightListPopuoView::PvpPkFightListPopuoView(TPanelPtr pane, double scale, const std::string& listName,
                                                 RowFactory rows)
    : pane_(std::move(pane)) {
  list_ = pane_ ? pane_->sonDisplayAs<TList>(listName) : nullptr;
  if (!list_ || !list_->listPanel) {
    std::fprintf(stderr, "[pvpRank] the pane has no list %s\n", listName.c_str());
    return;
  }
  const pugi::xml_node row = list_->itemXml;
  auto& panel = *list_->listPanel;
  // A tap on a row that no scroll took marks it selected; the arena does nothing with it.
  panel.setSelectable(true);
  panel.setItemRendererFactory([row, rows] { return rows(row); });
  // Rows measure nothing: the room after the last pitch lets the last row scroll into view.
  engine::ListLayout layout = engine::ListLayout::vertical(kRowHeight);
  layout.paddingBottom = kRowHeight;
  panel.setLayout(layout);
  const float s = static_cast<float>(scale > 0 ? scale : 1);
  const float height = (BottomManager::getInstance().y() - kAboveBar) / s - pane_->y();
  if (height > 0) {
    list_->hheight = height;
    panel.setSize(list_->wwidth, height);
  }
  list_->showList();
}

nlohmann::json PvpPkFightListPopuoView::rowOf(const PVPRivalObject& r, int generation) {
  return {{"uId", r.uId},     {"uName", r.uName}, {"icon", r.icon},     {"level", r.level},
          {"win", r.win},     {"rank", r.rank},   {"num", r.num},       {"gender", r.gender},
          {"layoutTempl", r.layoutTempl}, {"_gen", generation}};
}

void PvpPkFightListPopuoView::updataInfo() {
  if (released_ || !list_ || !list_->listPanel) return;
  const auto& rivals = RankPKProxy::getInstance().rankPKFightArr;
  if (!rivals) return;
  // A new collection: every row is handed its rival again, also an unchanged one.
  ++generation_;
  std::vector<nlohmann::json> rows;
  for (const auto& r : *rivals)
    if (r) rows.push_back(rowOf(*r, generation_));
  list_->listPanel->setData(std::move(rows));
}

void PvpPkFightListPopuoView::delPanel() { released_ = true; }

}  // namespace dorvane
