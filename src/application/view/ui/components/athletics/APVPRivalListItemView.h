#pragma once
// The rival row of the athletics lists (rank challenge, ranking, free duels): name, level, win
// rate, fights, rank and head of a rival, and the highlight of the list's selected row. The row's
// data is a rival's fields (rivalRow); any other data leaves the row as it was.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "application/view/ui/common/CommonView.h"
#include "application/view/ui/components/athletics/AthleticsListItemView.h"
#include "application/vo/object/PVPRivalObject.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class APVPRivalListItemView : public AthleticsListItemView {
 public:
  explicit APVPRivalListItemView(pugi::xml_node panelXml = {});

  // The list data of a rival: the fields the row shows.
  static nlohmann::json rivalRow(const PVPRivalObject& rival);
  // The head image of a rival: its own icon when set, else the default head of its gender.
  static long long headOf(int icon, int gender);
  // The win rate in the shortest decimal form that reads back as the same value ("50", "0.5").
  static std::string winText(double win);

  void commitData() override;

  const std::shared_ptr<CommonView>& head() const { return head_; }

 protected:
  void showPanel() override;

 private:

  TPanelPtr headHolder_;
  TImagePtr fragment_;
  TTextPtr name_, level_, winRate_, battle_, rank_;
  std::shared_ptr<CommonView> head_;
};

}  // namespace dorvane
