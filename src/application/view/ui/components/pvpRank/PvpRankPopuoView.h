#pragma once
// The rank arena: the money bar, the player's rank, challenges left and the cool-down, and three
// tabs (challenge list, ranking, prestige exchange). Each tab is a pane built when it is selected
// and released when another is. Buying a challenge and clearing the cool-down ask their price
// first; a challenge is refused here while no challenge is left or the cool-down runs. The screen
// redraws on "updata_rank_pk_fight_list" and counts the cool-down down once a second.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/event/Payload.h"
#include "application/model/RankPKProxy.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TTabBar.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class PvpPkFightListPopuoView;
class PvpPkRankListPopuoView;
class PvpPkAwardListPopuoView;

class PvpRankPopuoView : public FeatureSubView {
 public:
  // The cool-down is the screen's own; the per-server value is not consulted.
  static constexpr int kMaxTimeLong = 600;
  static constexpr const char* kNoRival = "请选择你要挑战的对手！";
  static constexpr const char* kNoChallenge = "挑战次数为零，可以使用元宝立即增加挑战次数！";
  static constexpr const char* kCooling = "冷却时间未到，请耐心等待，也可以使用元宝立即结束冷却时间！";
  static constexpr const char* kNoIngots = "元宝不足，是否充值？";

  // args: "page", the tab to open on (0 when absent); "close", the scene's close function, which
  // the screen never calls itself.
  PvpRankPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);
  ~PvpRankPopuoView() override;

  void userInfo();
  void updataInfo();
  void startPVPFight(const RankPKProxy::RivalPtr& rival);
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "PvpRankPopuoView"; }

  // What the tab bar and the two buttons run.
  void selectTab(int page);
  void buyChallenge();
  void clearCoolDown();
  // One tick of the cool-down at server time t.
  void tick(double t);

  int page() const { return page_; }
  bool isTimeEnd() const { return isTimeEnd_; }
  bool closed() const { return closed_; }
  double scaleNum() const { return scaleNum_; }
  int buyTimeMoney() const { return buyTimeMoney_; }
  int clearCoolMoney() const { return clearCoolMoney_; }
  const TPanelPtr& panel() const { return panel_; }
  const TTabBarPtr& tabBar() const { return tabBar_; }
  const std::shared_ptr<PvpPkFightListPopuoView>& fightPane() const { return fightPane_; }
  const std::shared_ptr<PvpPkRankListPopuoView>& rankPane() const { return rankPane_; }
  const std::shared_ptr<PvpPkAwardListPopuoView>& awardPane() const { return awardPane_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void bindControls();
  void releasePane();
  static void openRecharge();

  int page_ = 0;
  EntryViewSupport ui_{"pvpRank"};
  TPanelPtr panel_, top_, fightPanel_, rankPanel_, changePanel_, topInfo_, shengwPanel_;
  TTabBarPtr tabBar_;
  TTextPtr goldTxt_, coinTxt_, shengwTxt_, rankTxt_, pkTimeTxt_, lengTimeTxt_;
  TButtonPtr addBtn_, endBtn_;
  std::shared_ptr<PvpPkFightListPopuoView> fightPane_;
  std::shared_ptr<PvpPkRankListPopuoView> rankPane_;
  std::shared_ptr<PvpPkAwardListPopuoView> awardPane_;
  double scaleNum_ = 1;
  bool isFirst_ = true;
  bool isTimeEnd_ = false;
  bool ticking_ = false;
  int buyTimeMoney_ = 0;
  int clearCoolMoney_ = 0;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
