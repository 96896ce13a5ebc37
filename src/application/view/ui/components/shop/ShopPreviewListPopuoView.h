#pragma once
// The contents preview of a gift pack, over the shop: a shade that takes every touch, the title
// (the pack's name and "包含以下物品") and one row per entry of the contents. It pops in and out;
// while it is open the bottom bar shows but takes no touch. Only its close button leaves it.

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

class ShopPreviewListPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr const char* kTitleTail = "包含以下物品";
  static constexpr float kRowGap = 175;
  static constexpr float kMarginTop = 5;
  static constexpr float kMarginBottom = 175;
  static constexpr float kShadeAlpha = 0.2f;

  // args: "award", the contents, entries "kind,id,count" joined by ";"; "title", the pack's name.
  ShopPreviewListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // Pops out, then delPanel.
  void close() override;
  void initCommon() override {}
  void initLevel() override {}
  std::string shortName() const override { return "ShopPreviewListPopuoView"; }

  const TListPtr& list() const { return list_; }
  const TTextPtr& title() const { return titleTxt_; }

 private:
  void build() override;
  void clearPanel() override;

  std::string award_, title_;
  TListPtr list_;
  TTextPtr titleTxt_;
  TButtonPtr closeBtn_;
};

}  // namespace dorvane
