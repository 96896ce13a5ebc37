#pragma once
// The god of wealth panel: the price of the next prayer ("本次免费" while none has been made
// today) and the prayer button. A paid prayer asks first; too few ingots lead to the recharge.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class WealthActivityPopuoView : public FeatureSubView {
 public:
  static constexpr float kPaidShift = 70;
  static constexpr float kTextGap = 10;
  static constexpr const char* kFree = "本次免费";
  static constexpr const char* kShort = "元宝不足，操作失败，是否现在前往充值？";

  // args: "panelName", "activity".
  WealthActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "WealthActivityPopuoView"; }

  void tapPray();
  void pray();

  int count() const { return count_; }
  int price() const;
  std::string priceText() const { return glod_ ? glod_->text() : ""; }
  const engine::DisplayObjectPtr& ingot() const { return yuanbao_; }
  const TTextPtr& priceField() const { return glod_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void drawPrice();
  void prayed(int current, long long gained);

  EntryViewSupport ui_{"wealthActivity"};
  TPanelPtr panel_;
  TButtonPtr wealth_;
  TTextPtr glod_;
  engine::DisplayObjectPtr yuanbao_;
  float ingotX_ = 0;
  int count_ = 0;
  bool closed_ = false, placed_ = false;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
