#pragma once
// The star card offer: the offered card's face, how many copies the player owns, the offer's
// period and its three rewards. Its get button does nothing: the offer has no request to claim.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "application/vo/object/CardObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollContainer.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class StarCardPopuoView : public PopupPanelView<BaseMediator> {
 public:
  static constexpr long long kCardId = 102516;
  static constexpr const char* kRewards = "0,990001,5000;1,111405,1;1,102519,5";
  static constexpr const char* kPeriod = "99月99日99:99-99月99日99:99";
  static constexpr float kAwardSize = 99;
  static constexpr std::uint32_t kNoneColour = 0xFF0000;
  static constexpr std::uint32_t kOwnedColour = 0x009933;

  StarCardPopuoView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);

  void close();
  // Does nothing: there is nothing to claim.
  void getCard() {}

  const CardPtr& card() const { return card_; }
  int owned() const { return owned_; }
  bool closing() const { return closing_; }
  bool getGreyed() const;
  const TTextPtr& numText() const { return num_; }
  const TButtonPtr& getButton() const { return get_; }
  const std::vector<std::shared_ptr<AwardView>>& awards() const { return awards_; }

 private:
  void build() override;
  void clearPanel() override;
  void showTexts();
  void showRewards();

  CardPtr card_;
  int owned_ = 0;
  TButtonPtr close_, get_;
  TTextPtr num_, time_;
  TScrollContainerPtr awardBox_;
  std::vector<std::shared_ptr<AwardView>> awards_;
};

}  // namespace dorvane
