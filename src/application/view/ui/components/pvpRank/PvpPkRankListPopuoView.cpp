/*
 * Hands the base pane another list name and row factory, so layout, refresh and release all run in
 * the challenge pane's code.
 */
#include "application/view/ui/components/pvpRank/PvpPkRankListPopuoView.h"

#include "application/view/ui/components/pvpRank/PvpPkRankListItemView.h"

namespace dorvane {

PvpPkRankListPopuoView::PvpPkRankListPopuoView(TPanelPtr pane, double scale)
    : PvpPkFightListPopuoView(std::move(pane), scale, "pvpPkRank_list",
                              [](pugi::xml_node row) { return std::make_shared<PvpPkRankListItemView>(row); }) {}

}  // namespace dorvane
