#pragma once
// What the welfare and purchase lists of the shop scene share: the player's silver, ingots and
// prestige above the list, the close through the scene, and the side buttons they put up, whose
// listeners go with the list.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/common/CommonButtonView.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ShopSideListView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr float kSideRight = 758;
  static constexpr float kSideTop = 92;

  void initLevel() override {}
  // The scene's close function.
  void close() override;

  void refreshMoney();

  const TButtonPtr& returnButton() const { return returnBtn_; }

 protected:
  // args: "close", the scene's close function, held and not called.
  ShopSideListView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args,
                   std::string screen);

  // The money texts of the panel's info part.
  void bindMoney();
  // The side buttons emptied and put beside this list, with the return button at the top right.
  const std::shared_ptr<CommonButtonView>& showSide();
  void clearPanel() override;

  TButtonPtr returnBtn_;
  std::vector<engine::Connection> side_;

 private:
  std::function<void()> delFun_;
  TTextPtr silverTxt_, ingotTxt_, prestigeTxt_;
};

}  // namespace dorvane
