#pragma once
// The recharge welfare list of the shop scene: the rows of the welfare table with the player's
// silver, ingots and prestige, and a return button to the recharge list on the side buttons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/shop/ShopSideListView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class RechangeFareListPopuoView : public ShopSideListView {
 public:
  static constexpr float kRowGap = 170;

  // args: "returnFun" and "close", held and not called.
  RechangeFareListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  std::string shortName() const override { return "RechangeFareListPopuoView"; }

  void openRecharge();

  const TListPtr& list() const { return list_; }

 private:
  void build() override;
  void clearPanel() override;

  TListPtr list_;
};

}  // namespace dorvane
