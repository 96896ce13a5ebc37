#pragma once
// The sweep result on the popup layer: the silver and experience gained and the cards and
// equipment among the gained ids. It outlives the map scene (a bandit met on the way opens
// another scene under it), so it loads its own pictures.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class BrightResultView : public BaseMediator {
 public:
  static constexpr const char* kGroup = "Bright_show";
  static constexpr float kItemPitch = 140;

  // data: {"data": the sweep reply's data}.
  BrightResultView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void loadTextureComplete() override;
  void delPanel() override;
  // The OK button.
  void close();

  const TPanelPtr& panel() const { return panel_; }
  const TListPtr& list() const { return list_; }
  std::string moneyText() const { return coin_ ? coin_->text() : ""; }
  std::string expText() const { return exp_ ? exp_->text() : ""; }
  // The gained items shown, as {"card": id} or {"equip": id}.
  const std::vector<nlohmann::json>& shown() const { return shown_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();

  nlohmann::json reply_;
  EntryViewSupport ui_{"sweepResult"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  TListPtr list_;
  TTextPtr coin_, exp_;
  std::vector<nlohmann::json> shown_;
  bool started_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
