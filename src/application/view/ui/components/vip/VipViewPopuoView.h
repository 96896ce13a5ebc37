#pragma once
// The VIP view: the player's level, the ingots still to recharge for the next one with a bar over
// the band between the two thresholds, and the privileges of each level as pages. From it the
// player goes to the recharge list or the level preview. The level, bar and title are drawn once
// per opening.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollText.h"

namespace dorvane {

class VipViewPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kName = "popup_vip_view";
  static constexpr const char* kGroup = "vipUi";
  static constexpr int kLevelPitch = 30;
  static constexpr int kTitlePitch = 18;
  static constexpr float kPageScale = 0.86f;

  // data: under "data", a function that brings back the screen the view was opened from.
  VipViewPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // Reads the level and the recharged total and draws the level, bar and title.
  void updataFun();
  // Shows the privileges of level `page`.
  void showVipDiscountWord(int page);

  void closeView();
  void openRecharge();
  void prevPage();
  void nextPage();
  void openPreview();

  int page() const { return page_; }
  float barScale() const;
  bool titleShown() const;
  // The numbers of the title line (-1 while hidden).
  int titleAmount() const { return titleAmount_; }
  int titleLevel() const { return titleLevel_; }
  int shownLevel() const { return shownLevel_; }
  bool prevGreyed() const;
  bool nextGreyed() const;
  std::string pageText() const;
  bool hasReturn() const { return static_cast<bool>(back_); }

 private:
  void build() override;
  void clearPanel() override;
  engine::SpritePtr digits(int value, const char* style, int pitch) const;

  std::function<void()> back_;
  TPanelPtr levelBox_, pageBox_, barBox_, titleBox_;
  TButtonPtr close_, pay_, prev_, next_, preview_;
  TImagePtr bar_, word5_, word1_;
  TScrollTextPtr words_;
  engine::SpritePtr levelDigits_;
  std::vector<engine::SpritePtr> titleDigits_;
  int page_ = 1, titleAmount_ = -1, titleLevel_ = -1, shownLevel_ = -1;
};

}  // namespace dorvane
