#pragma once
// The draw result. One drawn item grows to full size in the middle; several shrink into a grid of
// five columns, one after another (0.3 s to grow, 0.2 s to move). The return button works once a
// reveal has ended (at once for one item or none) and reopens the screen that started the draw,
// on the draws tab after a card and on tab 1 otherwise; draw again draws the same goods and
// reveals the new items in place. The screen reports the shop tutorial's second step.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/utils/effect/CycleAlpha.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "application/view/ui/components/shop/ShopOneCardView.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ShopChouPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  using json = nlohmann::json;

  // A grid item is 130 points wide.
  static constexpr double kGridScale = 130.0 / 354.0;
  static constexpr float kAreaHeight = 610;
  static constexpr float kContainerY = 170;
  static constexpr float kStartScale = 0.1f;
  static constexpr double kScaleSeconds = 0.3;
  static constexpr double kMoveSeconds = 0.2;
  static constexpr int kColumns = 5;

  // args: the draw's reply data with "goodId", "type" and "name".
  ShopChouPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override {}
  void initLevel() override {}
  // As the return button: only once the reveal has ended.
  void close() override { returnToShop(); }
  std::string shortName() const override { return "ShopChouPopuoView"; }

  void reveal();
  void returnToShop();
  void drawAgain();
  void refreshMoney();

  bool returnAllowed() const { return isReturn_; }
  int returnTab() const { return returnTab_; }
  // Items built in the current reveal.
  int count() const { return count_; }
  const engine::SpritePtr& items() const { return container_; }
  const json& data() const { return data_; }
  float gapX() const { return gx_; }
  float gapY() const { return gy_; }

 private:
  void build() override;
  void bindControls();
  void buildItem(int id, float targetScale, bool grid);
  void moveToGrid(const ShopOneCardViewPtr& view);
  void placed(const ShopOneCardViewPtr& view);
  void clearPanel() override;

  json data_;
  TPanelPtr bgPanel_, topPanel_;
  TImagePtr light_;
  TTextPtr silverTxt_, ingotTxt_;
  TButtonPtr returnBtn_, againBtn_;
  engine::SpritePtr container_;
  CycleAlpha pulse_;
  std::deque<int> queue_;
  int count_ = 0;
  int returnTab_ = 0;
  // Set when a reveal ends; never cleared.
  bool isReturn_ = false;
  // Bumped by every reveal, so the callbacks of an abandoned one do nothing.
  int generation_ = 0;
  float gx_ = 0, gy_ = 0;
};

}  // namespace dorvane
