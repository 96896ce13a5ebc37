#pragma once
// The fame rewards of a map: its three tiers with the fame each needs, their rewards and their
// claim state. Only a claimable tier is claimed; the server decides the states. The bottom bar
// stays untouchable while the popup is open.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/common/AwardView.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "application/vo/object/FamouObject.h"
#include "engine/display/Sprite.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TScrollContainer.h"

namespace dorvane {

class BrightFamouPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr int kTiers = 3;
  static constexpr float kAwardSize = 122;
  static constexpr float kDigitPitch = 28;

  // args: "mapId", "famou" (the earned fame, not shown) and "close", the host's close function.
  BrightFamouPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // Redraws the badges and the greying of the three tiers.
  void drawStates();
  // Claims tier n (0 to 2) when it is claimable.
  void claim(int tier);
  // After a claim: the states again and the rewards as floating texts.
  void completeFun(const std::vector<std::string>& entries);
  // Closes once, then tells the host.
  void delPanel() override;
  void dispose() override;
  void initCommon() override {}
  void initLevel() override {}
  // Pops out, then closes.
  void close() override;
  std::string shortName() const override { return "BrightFamouPopuoView"; }

  int mapId() const { return mapId_; }
  const TButtonPtr& receiveButton(int tier) const { return receive_[static_cast<std::size_t>(tier)]; }
  const TButtonPtr& badge(int tier) const { return badge_[static_cast<std::size_t>(tier)]; }
  const std::vector<AwardViewPtr>& awards(int tier) const { return awards_[static_cast<std::size_t>(tier)]; }
  // The digits drawn for the tier's fame.
  std::string fameDigits(int tier) const;

 private:
  void build() override;
  void clearPanel() override;
  void writeFame(int tier);
  void fillAwards(int tier);

  int mapId_ = 0;
  std::function<void()> delFun_;
  std::vector<FamouObject> tiers_;
  std::array<TPanelPtr, kTiers> num_;
  std::array<TScrollContainerPtr, kTiers> box_;
  std::array<TButtonPtr, kTiers> receive_, badge_;
  std::array<std::vector<AwardViewPtr>, kTiers> awards_;
  std::array<std::string, kTiers> digits_;
};

}  // namespace dorvane
