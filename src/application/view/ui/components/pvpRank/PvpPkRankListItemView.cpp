/*
 * Reuses the challenge row with no start callback and overrides the tap, which sends the rival's
 * id, name and level through RankPKProxy.
 */
#include "application/view/ui/components/pvpRank/PvpPkRankListItemView.h"

namespace dorvane {

PvpPkRankListItemView::PvpPkRankListItemView(pugi::xml_node panelXml)
    : PvpPkFightListItemView(panelXml, nullptr, "lookTeam_btn") {}

void PvpPkRankListItemView::buttonTapped() {
  const auto& r = rival();
  if (!r) return;
  RankPKProxy::getInstance().sendRivalLayout(
      Payload().with("rivalId", r->uId).with("uName", r->uName).with("level", r->level));
}

}  // namespace dorvane
