#pragma once
// The tower screen: the next level to fight (number, name, boss and background), the daily
// reward of the highest level cleared with the claims left, the player's silver and ingots, and
// the way to the level rewards and the ranking. A tap on the boss starts the next level's fight.
// The displayed level is the one the screen was built with; the tower scene builds a new screen
// after every fight.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/PataLevelObject.h"
#include "engine/display/Image.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class PataMainView : public FeatureSubView {
 public:
  static constexpr const char* kTipText = "您确定现在领取每日奖励？运镖通关<br><br>越多，每天奖励越丰富哦！";
  static constexpr const char* kAllCleared = "你已经押镖到目的地";
  static constexpr float kArrowRise = 50;

  // args: "level", the highest level cleared, and "close", the host's, never called here.
  PataMainView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // The silver and ingots of a daily reward string; other entries are ignored, a later entry of
  // one id replaces an earlier one.
  static std::pair<int, int> dailyAmounts(const std::string& reward);

  // Fills the level, the daily reward and the counter from the model.
  void updataFun();
  // The player's silver and ingots.
  void drawAmounts();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "PataMainView"; }

  // The player's actions.
  void startBossFight();
  void claimDailyReward();
  void openRewards();
  void openRanking();

  int level() const { return level_; }
  // The level number the ranking button hands over.
  int rankingLevel() const;
  bool allCleared() const;
  std::pair<int, int> shownAmounts() const { return {silver_, ingots_}; }
  const TPanelPtr& panel() const { return panel_; }
  const TPanelPtr& bossPanel() const { return boss_; }
  const TButtonPtr& claimButton() const { return claim_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }
  std::string text(const std::string& name) const;

 private:
  void build();
  void placePanels();
  void showCounter(int left);
  void showDaily(const std::optional<PataLevelObject>& cleared);
  void showPicture(long long imageId, bool isBoss);

  int level_ = 0;
  int silver_ = 0, ingots_ = 0;
  EntryViewSupport ui_{"tower"};
  TPanelPtr panel_, top_, centre_, bottom_, bg_, boss_;
  TTextPtr money_, money2_, passName_, condition_, bossName_, silverText_, ingotText_, receiveNum_;
  TButtonPtr rewards_, ranking_, claim_;
  engine::DisplayObjectPtr arrow_, silverIcon_, ingotIcon_;
  engine::ImagePtr bgPicture_, bossPicture_;
  bool built_ = false, closed_ = false, bossDown_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_, bossTouch_;
};

}  // namespace dorvane
