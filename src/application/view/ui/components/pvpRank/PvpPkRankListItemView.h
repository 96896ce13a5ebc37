#pragma once
// A rival row of the rank arena's ranking tab: the challenge row's look, whose button asks for
// the rival's line-up and opens it over the arena.

#include "application/view/ui/components/pvpRank/PvpPkFightListItemView.h"

namespace dorvane {

class PvpPkRankListItemView : public PvpPkFightListItemView {
 public:
  explicit PvpPkRankListItemView(pugi::xml_node panelXml);

 protected:
  void buttonTapped() override;
};

}  // namespace dorvane
