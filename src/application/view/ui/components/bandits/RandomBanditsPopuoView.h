#pragma once
// The bandit met in a sweep: its monster card, level, HP, escape countdown and the fight
// cool-down, with the side controls to fight it, invite friends against it and go back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/BanditsProxy.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/bandits/BanditsCountdown.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class MonsterImgView;

class RandomBanditsPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kCoolingText = "冷却时间还未结束";
  static constexpr const char* kCaughtText = "盗匪已被抓获";
  static constexpr const char* kFledText = "盗匪已逃走";
  static constexpr const char* kAfterText = "后逃走";
  static constexpr const char* kCaughtState = "已抓获";
  static constexpr const char* kFledState = "已逃跑";

  // args: "bandit" (the record), "time" (the cool-down), "returnFun", "close".
  RandomBanditsPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  void initLevel() override {}
  void close() override;
  void delPanel() override;
  std::string shortName() const override { return "RandomBanditsPopuoView"; }

  // The controls.
  void fight();
  void invite();
  void clearCoolDown();
  void goBack();

  const BanditsProxy::BanditPtr& bandit() const { return bandit_; }
  const BanditsCountdown& coolDown() const { return coolDown_; }
  const BanditsCountdown& escape() const { return escape_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void fled();
  int state() const;

  Payload args_;
  BanditsProxy::BanditPtr bandit_;
  std::function<void()> delFun_;
  EntryViewSupport ui_{"banditMet"};
  TPanelPtr panel_, headPanel_;
  TTextPtr level_, hp_, time_, fleeTime_, state_;
  TButtonPtr timeBtn_;
  std::shared_ptr<MonsterImgView> face_;
  BanditsCountdown coolDown_;
  BanditsCountdown escape_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_, side_;
  engine::Connection added_;
};

}  // namespace dorvane
