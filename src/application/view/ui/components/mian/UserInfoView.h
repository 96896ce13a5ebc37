#pragma once
// The main hall's player status bar: ingots, silver, name, level, avatar, VIP level, experience
// and stamina of the player record. It installs itself as the record's refresh callback when it
// is first shown; tapping the ingots opens the recharge popup, the silver the activity hall's
// wealth page, the player area the VIP popup, and the stamina button sells stamina for ingots at
// a price that doubles with every purchase.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class UserInfoView : public engine::Sprite {
 public:
  UserInfoView();

  // Re-reads the player record into every control; nothing without a record or once disposed.
  void updateUserInfo();
  // The stamina purchase: the price prompt, or the full-stamina notice.
  void initVit();
  // Stops refreshing and listening; the children go.
  void delPanel();

  const TPanelPtr& panel() const { return panel_; }
  // The price of the purchase on offer; 0 before any offer.
  int offeredPrice() const { return offeredPrice_; }
  const engine::ImagePtr& avatar() const { return avatar_; }
  bool disposed() const { return disposed_; }

  static constexpr const char* kRechargeView = "rechange_list_view";

 private:
  void build();
  void bindControls();
  void listenTaps();
  void showExperience(int level, int exp);
  void showStamina(int currVit, int vit);
  void loadAvatar(int icon);
  void placeAvatar(const std::shared_ptr<engine::Texture>& texture);
  // A touch that ends over the area runs the action.
  std::weak_ptr<UserInfoView> weakSelf();
  void onTapEnd(const engine::DisplayObjectPtr& area, std::function<void()> action);

  void openRecharge();
  void openWealth();
  void openVip();
  // Sends the purchase unless the player has fewer ingots than the price.
  static void confirmPurchase(int price);

  TPanelPtr panel_;
  TPanelPtr userPanel_, moneyPanel_, goldPanel_, vipPanel_;
  TTextPtr goldTxt_, coinTxt_, nameTxt_, levelTxt_, vipTxt_, expTxt_, vitTxt_;
  TImagePtr frame_, expBar_, vitBar_;
  TButtonPtr vitBtn_;
  engine::ImagePtr avatar_;
  int offeredPrice_ = 0;
  bool built_ = false;
  bool disposed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection shown_;
};

using UserInfoViewPtr = std::shared_ptr<UserInfoView>;

}  // namespace dorvane
