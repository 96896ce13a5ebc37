#pragma once
// One tower level with a one-time reward: "第 n 关", its reward entries side by side, and the
// claim button or the claimed mark by the level's state. The row's data is {"level", "rewad"}.

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/BasicItemRenderer.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class PataAwardListItemClass : public BasicItemRenderer {
 public:
  static constexpr float kRowPitch = 190;

  explicit PataAwardListItemClass(pugi::xml_node panelXml);

  void commitData() override;
  void dispose() override;
  // The claim button: sends the claim, then redraws and floats the rewards.
  void claim();

  int level() const { return level_; }
  const TButtonPtr& claimButton() const { return claim_; }
  const TButtonPtr& claimedMark() const { return claimed_; }
  const std::vector<AwardViewPtr>& awards() const { return awards_; }
  std::string title() const { return title_ ? title_->text() : ""; }

 protected:
  void showPanel() override;

 private:
  void drawState();

  int level_ = 0;
  std::string reward_;
  TTextPtr title_;
  TScrollContainerPtr box_;
  TButtonPtr claim_, claimed_;
  std::vector<AwardViewPtr> awards_;
  engine::Connection tap_;
};

}  // namespace dorvane
