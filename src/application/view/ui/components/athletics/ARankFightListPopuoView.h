#pragma once
// The athletics scene's rank challenge list: the ranked rivals to challenge (fight kind 3), the
// player's rank and challenges left, the 600-second cool-down with its clock, and the two paid
// actions at this list's own prices (a challenge bought, the cool-down cleared). It leads on to
// the ranking and the rank report list. No control is greyed or hidden; each tap checks for
// itself.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/athletics/AthleticsListPopuoView.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ARankFightListPopuoView : public AthleticsListPopuoView {
 public:
  static constexpr int maxTimeLong = 600;
  static constexpr const char* kNoRival = "请选择你要挑战的对手！";
  static constexpr const char* kNoChallenge = "挑战次数为零，可以使用元宝立即增加挑战次数！";
  static constexpr const char* kCooling = "冷却时间未到，请耐心等待，也可以使用元宝立即结束冷却时间！";
  static constexpr const char* kShortOfIngots = "元宝不足，是否充值？";

  ARankFightListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~ARankFightListPopuoView() override;

  // The prices: a challenge bought after `bought` others, and a clear with that many seconds left.
  static int buyPrice(int bought);
  static int clearPrice(double secondsLeft);

  void updataInfo();
  // The clock, with the server time now in seconds.
  void showTimeFun(double now);

  // What the taps do.
  void startPVPFight();
  void buyRankNum();
  void clearedCoolingTime();
  void openRanking();
  void openReports();

  const RankPKProxy::RivalPtr& currentRival() const { return currentRival_; }
  bool isTimeEnd() const { return isTimeEnd_; }
  double laveTime() const { return laveTime_; }
  int buyTimeMoney() const { return buyTimeMoney_; }
  int clearCoolMoney() const { return clearCoolMoney_; }

 private:
  void build() override;
  // Ends the cool-down clock.
  void closing() override;
  void bindControls();
  void chooseRival(int index);

  TPanelPtr listPanel_, coolPanel_, myRankPanel_;
  TButtonPtr fighting_, fightRank_, fightReport_, minus_, rankMinus_;
  TTextPtr time_, rankNum_, times_;
  std::vector<RankPKProxy::RivalPtr> rivals_;
  RankPKProxy::RivalPtr currentRival_;
  bool isTimeEnd_ = false;
  double laveTime_ = 0;
  bool isFirst_ = true;
  int buyTimeMoney_ = 0;
  int clearCoolMoney_ = 0;
};

}  // namespace dorvane
