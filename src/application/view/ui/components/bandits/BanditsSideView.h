#pragma once
// What the bandit list and the met bandit share: the side controls (back, fight and one more),
// the fight cool-down with its clear button, the fight checks of a bandit's state, the fight
// request with the screen's data, and the scene's close.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/view/ui/components/PopupPanelView.h"
#include "application/view/ui/components/bandits/BanditsCountdown.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class BanditsSideView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr const char* kCoolingText = "冷却时间还未结束";
  static constexpr const char* kCaughtText = "盗匪已被抓获";
  static constexpr const char* kFledText = "盗匪已逃走";

  // The side buttons: back, fight and the screen's own.
  void initCommon() override;
  void initLevel() override {}
  void close() override;

  virtual void fight() = 0;
  virtual void goBack() = 0;
  void clearCoolDown();

  const BanditsCountdown& coolDown() const { return coolDown_; }

 protected:
  // args: "time" (the cool-down), "returnFun", "close". `sideButton` is the layout name of the
  // third side button.
  BanditsSideView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args, std::string screen,
                  const char* sideButton);

  // What the third side button does.
  virtual void sideAction() = 0;
  // The cool-down's text and clear button in `in`.
  void bindCoolDown(const TPanelPtr& in);
  // Prompts and answers true when a bandit in `state` can be neither fought nor fought with friends.
  static bool refused(int state);
  // Fights the bandit; `data` goes with the fight and comes back with its return.
  void sendFight(const nlohmann::json& bandit, int type, Payload data) const;
  void clearPanel() override;

  Payload args_;
  std::function<void()> delFun_;
  TTextPtr time_;
  TButtonPtr timeBtn_;
  BanditsCountdown coolDown_;

 private:
  const char* sideButton_;
  std::vector<engine::Connection> side_;
};

}  // namespace dorvane
