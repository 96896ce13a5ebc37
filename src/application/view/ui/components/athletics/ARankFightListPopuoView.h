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
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class ARankFightListPopuoView : public FeatureSubView {
 public:
  static constexpr int maxTimeLong = 600;
  static constexpr const char* kNoRival = "请选择你要挑战的对手！";
  static constexpr const char* kNoChallenge = "挑战次数为零，可以使用元宝立即增加挑战次数！";
  static constexpr const char* kCooling = "冷却时间未到，请耐心等待，也可以使用元宝立即结束冷却时间！";
  static constexpr const char* kShortOfIngots = "元宝不足，是否充值？";

  // args: "close", the scene's close function, kept and never called.
  ARankFightListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~ARankFightListPopuoView() override;

  // The prices: a challenge bought after `bought` others, and a clear with that many seconds left.
  static int buyPrice(int bought);
  static int clearPrice(double secondsLeft);

  void updataInfo();
  // The clock, with the server time now in seconds.
  void showTimeFun(double now);
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "ARankFightListPopuoView"; }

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
  bool closed() const { return closed_; }
  const TListPtr& list() const { return list_; }
  const std::function<void()>& delFun() const { return delFun_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void chooseRival(int index);
  // The clock and the view stay until the next frame: a tap that closes the screen is still
  // being reported by its button.
  void keepUntilNextFrame();

  std::function<void()> delFun_;
  EntryViewSupport ui_{"athleticsRankFight"};
  TPanelPtr listPanel_, coolPanel_, myRankPanel_;
  TListPtr list_;
  TButtonPtr fighting_, fightRank_, fightReport_, minus_, rankMinus_;
  TTextPtr time_, rankNum_, times_;
  std::vector<RankPKProxy::RivalPtr> rivals_;
  RankPKProxy::RivalPtr currentRival_;
  bool isTimeEnd_ = false;
  double laveTime_ = 0;
  bool isFirst_ = true;
  int buyTimeMoney_ = 0;
  int clearCoolMoney_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
