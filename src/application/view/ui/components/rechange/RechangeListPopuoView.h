#pragma once
// The recharge list: every product of the product table with its ingots, price and description,
// and above it the player's VIP level with the way to the next one. The VIP area follows every
// player update through the record's second refresh slot while the list is open.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class RechangeListPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kName = "rechange_list_view";
  static constexpr const char* kGroup = "rechangeUi";
  static constexpr float kRowGap = 130;
  static constexpr int kLevelPitch = 30;
  static constexpr int kAmountPitch = 18;

  RechangeListPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Redraws the VIP area from the player record.
  void infoUser();

  // Pops out, then closes.
  void close();
  // Pops out, closes and opens the VIP view, whose close brings this list back.
  void openVip();

  const TListPtr& list() const { return list_; }
  const TImagePtr& bar() const { return bar_; }
  // The fraction of the bar shown; 1 when full.
  float barFraction() const { return barFraction_; }
  // The numbers drawn in the VIP area (-1 while not drawn).
  int shownLevel() const { return shownLevel_; }
  int shownAmount() const { return shownAmount_; }
  int shownNext() const { return shownNext_; }

 private:
  void build() override;
  void clearPanel() override;
  void buildList();
  // Replaces the digits shown in a container.
  engine::SpritePtr showDigits(const TPanelPtr& box, engine::SpritePtr& shown, int value, const char* style, int pitch);

  TPanelPtr vipPanel_, moneyPanel_, vipNumPanel_;
  TListPtr list_;
  TImagePtr bar_, word1_, word2_;
  TButtonPtr close_, vipBtn_;
  engine::SpritePtr levelDigits_, amountDigits_, nextDigits_;
  float barFraction_ = 0;
  int shownLevel_ = -1, shownAmount_ = -1, shownNext_ = -1;
};

}  // namespace dorvane
