#pragma once
// The ranking tab of the rank arena: the same rivals as the challenge tab, whose row button shows
// the rival's line-up instead of starting a fight.

#include "application/view/ui/components/pvpRank/PvpPkFightListPopuoView.h"

namespace dorvane {

class PvpPkRankListPopuoView : public PvpPkFightListPopuoView {
 public:
  PvpPkRankListPopuoView(TPanelPtr pane, double scale);
};

}  // namespace dorvane
