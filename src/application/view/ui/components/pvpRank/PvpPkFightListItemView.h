#pragma once
// A rival row of the rank arena's challenge tab: name, level, win value, rank, what the rank is
// paid in silver, ingots and prestige, up to three heads of the rival's team, and the challenge
// button. The ranking tab's row (PvpPkRankListItemView) is this row with the line-up button. A tap
// on the row body that no scroll took selects the row, which has no look of its own.
//
// The row's data is the rival's entry (PvpPkFightListPopuoView::rowOf); the row keeps a rival
// record made from it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/RankPKProxy.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class CommonView;

class PvpPkFightListItemView : public BasicItemRenderer {
 public:
  using StartFun = std::function<void(const RankPKProxy::RivalPtr&)>;
  static constexpr int kHeads = 3;

  PvpPkFightListItemView(pugi::xml_node panelXml, StartFun start);
  ~PvpPkFightListItemView() override;

  void commitData() override;
  void dispose() override;

  const RankPKProxy::RivalPtr& rival() const { return rival_; }
  TTextPtr text(const std::string& name) const;
  // The head slots shown, and the card each shows (null for none).
  bool headShown(int slot) const;
  CardPtr headCard(int slot) const;
  // The row button: a fight on the challenge tab, the line-up on the ranking tab.
  void tapButton();

 protected:
  PvpPkFightListItemView(pugi::xml_node panelXml, StartFun start, std::string buttonName);
  void showPanel() override;
  virtual void buttonTapped();

 private:
  void showAward(int rank);
  void showTeamHead(const nlohmann::json& layoutTempl);

  StartFun start_;
  std::string buttonName_;
  RankPKProxy::RivalPtr rival_;
  TTextPtr nameTxt_, levelTxt_, winTxt_, rankTxt_, coinTxt_, goldTxt_, shengwTxt_;
  std::array<TPanelPtr, kHeads> slots_;
  std::array<std::shared_ptr<CommonView>, kHeads> heads_;
  TButtonPtr button_;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
