#pragma once
// The recharge welfare list of the shop scene: the rows of the welfare table with the player's
// silver, ingots and prestige, and a return button to the recharge list on the side buttons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class RechangeFareListPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr float kRowGap = 170;
  static constexpr float kSideRight = 758;
  static constexpr float kSideTop = 92;

  // args: "returnFun" and "close", held and not called.
  RechangeFareListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "RechangeFareListPopuoView"; }

  void refreshMoney();
  void openRecharge();

  const TListPtr& list() const { return list_; }
  const TButtonPtr& returnButton() const { return returnBtn_; }

 private:
  void build() override;
  void clearPanel() override;

  std::function<void()> delFun_;
  TTextPtr silverTxt_, ingotTxt_, prestigeTxt_;
  TListPtr list_;
  TButtonPtr returnBtn_;
  std::vector<engine::Connection> side_;
};

}  // namespace dorvane
