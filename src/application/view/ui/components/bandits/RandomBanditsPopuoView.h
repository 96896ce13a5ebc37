#pragma once
// The bandit met in a sweep: its monster card, level, HP, escape countdown and the fight
// cool-down, with the side controls to fight it, invite friends against it and go back.

#include <memory>
#include <string>

#include "application/model/BanditsProxy.h"
#include "application/view/ui/components/bandits/BanditsSideView.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class MonsterImgView;

class RandomBanditsPopuoView : public BanditsSideView {
 public:
  static constexpr const char* kAfterText = "后逃走";
  static constexpr const char* kCaughtState = "已抓获";
  static constexpr const char* kFledState = "已逃跑";

  // args: "bandit" (the record), "time" (the cool-down), "returnFun", "close".
  RandomBanditsPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  std::string shortName() const override { return "RandomBanditsPopuoView"; }

  // The controls.
  void fight() override;
  void invite();
  void goBack() override;

  const BanditsProxy::BanditPtr& bandit() const { return bandit_; }
  const BanditsCountdown& escape() const { return escape_; }

 private:
  void build() override;
  void sideAction() override { invite(); }
  void clearPanel() override;
  void fled();
  int state() const;

  BanditsProxy::BanditPtr bandit_;
  TPanelPtr headPanel_;
  TTextPtr level_, hp_, fleeTime_, state_;
  std::shared_ptr<MonsterImgView> face_;
  BanditsCountdown escape_;
};

}  // namespace dorvane
