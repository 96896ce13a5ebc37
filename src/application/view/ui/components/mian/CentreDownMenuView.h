#pragma once
// The main hall's lower menu, just above the bottom bar: chat, friends, mail, the tower and the
// settings. The mail badge follows the mail mark and the new-mail notice.

#include "application/view/ui/components/mian/HallMenuView.h"

namespace dorvane {

class CentreDownMenuView : public HallMenuView {
 public:
  CentreDownMenuView();

  void touchFun(const std::string& buttonName) override;

  // The tower opens from this player level.
  static constexpr int kTowerLevel = 12;
  static std::vector<Entry> menuTable();
};

}  // namespace dorvane
