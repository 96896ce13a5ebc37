#pragma once
// The sweep result on the popup layer: the silver and experience gained and the cards and
// equipment among the gained ids. It outlives the map scene (a bandit met on the way opens
// another scene under it), so it loads its own pictures.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/PopupPanelView.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class BrightResultView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr const char* kGroup = "Bright_show";
  static constexpr float kItemPitch = 140;

  // data: {"data": the sweep reply's data}.
  BrightResultView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  // The OK button.
  void close();

  const TListPtr& list() const { return list_; }
  std::string moneyText() const { return coin_ ? coin_->text() : ""; }
  std::string expText() const { return exp_ ? exp_->text() : ""; }
  // The gained items shown, as {"card": id} or {"equip": id}.
  const std::vector<nlohmann::json>& shown() const { return shown_; }

 private:
  void build() override;
  void clearPanel() override;

  nlohmann::json reply_;
  TListPtr list_;
  TTextPtr coin_, exp_;
  std::vector<nlohmann::json> shown_;
};

}  // namespace dorvane
