#pragma once
// The prestige exchange tab of the rank arena: the goods of type 5 on sale, in table order, one
// row per goods with its icon, name, prestige price and description and an exchange button. The
// list and its rows belong to the layout's pane panel and outlive the pane.

#include <memory>

#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class PvpPkAwardListPopuoView {
 public:
  static constexpr float kRowHeight = 210;
  static constexpr float kAboveBar = 10;

  // The prestige text is the arena's; the pane does not write it.
  PvpPkAwardListPopuoView(TPanelPtr pane, TTextPtr prestige);
  PvpPkAwardListPopuoView(const PvpPkAwardListPopuoView&) = delete;
  PvpPkAwardListPopuoView& operator=(const PvpPkAwardListPopuoView&) = delete;

  void updataInfo();
  void delPanel() { released_ = true; }

  const TListPtr& list() const { return list_; }
  bool released() const { return released_; }

 private:
  void listGoods();

  TPanelPtr pane_;
  TTextPtr prestige_;
  TListPtr list_;
  int generation_ = 0;
  bool released_ = false;
};

}  // namespace dorvane
