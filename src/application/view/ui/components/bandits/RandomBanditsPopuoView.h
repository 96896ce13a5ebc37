#pragma once
// The bandit met in a sweep: its monster card, level, HP, escape countdown and the fight
// cool-down, with the side controls to fight it, invite friends against it and go back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/BanditsProxy.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "application/view/ui/components/bandits/BanditsCountdown.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class MonsterImgView;

class RandomBanditsPopuoView : public PopupPanelView<FeatureSubView> {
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
  std::string shortName() const override { return "RandomBanditsPopuoView"; }

  // The controls.
  void fight();
  void invite();
  void clearCoolDown();
  void goBack();

  const BanditsProxy::BanditPtr& bandit() const { return bandit_; }
  const BanditsCountdown& coolDown() const { return coolDown_; }
  const BanditsCountdown& escape() const { return escape_; }

 private:
  void build() override;
  void clearPanel() override;
  void fled();
  int state() const;

  Payload args_;
  BanditsProxy::BanditPtr bandit_;
  std::function<void()> delFun_;
  TPanelPtr headPanel_;
  TTextPtr level_, hp_, time_, fleeTime_, state_;
  TButtonPtr timeBtn_;
  std::shared_ptr<MonsterImgView> face_;
  BanditsCountdown coolDown_;
  BanditsCountdown escape_;
  std::vector<engine::Connection> side_;
};

}  // namespace dorvane
