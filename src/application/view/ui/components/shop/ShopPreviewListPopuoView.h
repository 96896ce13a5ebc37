#pragma once
// The contents preview of a gift pack, over the shop: a shade that takes every touch, the title
// (the pack's name and "包含以下物品") and one row per entry of the contents. It pops in and out;
// while it is open the bottom bar shows but takes no touch. Only its close button leaves it.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ShopPreviewListPopuoView : public FeatureSubView {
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
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  std::string shortName() const override { return "ShopPreviewListPopuoView"; }

  const TPanelPtr& panel() const { return panel_; }
  const TListPtr& list() const { return list_; }
  const TTextPtr& title() const { return titleTxt_; }
  bool closed() const { return closed_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  std::string award_, title_;
  EntryViewSupport ui_{"shopPreview"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  TListPtr list_;
  TTextPtr titleTxt_;
  TButtonPtr closeBtn_;
  bool built_ = false, closing_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
