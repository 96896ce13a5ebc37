#pragma once
// The draw count popup over the shop: one draw or ten of one draw goods at its single and
// ten-draw prices, paid in ingots. It stays over the current sub-view until its close button or
// until the scene clears its children (the draw result).

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "application/vo/object/GoodsObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ShopSelectPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr const char* kDefaultPanel = "shopSelect_panel";
  static constexpr float kShadeAlpha = 0.2f;

  // args: "goods", the draw goods (a GoodsPtr, or a plain goods id); "panelName", the layout
  // panel to build.
  ShopSelectPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override {}
  void initLevel() override {}
  // Shrinks, then empties itself and leaves its host.
  void close() override;
  std::string shortName() const override { return "ShopSelectPopuoView"; }

  // The ingot test, then one draw of `num`.
  void draw(int num);

  const GoodsPtr& goods() const { return goods_; }

 private:
  void build() override;

  GoodsPtr goods_;
  std::string panelName_;
  TButtonPtr one_, ten_, close_;
};

}  // namespace dorvane
