#pragma once
// The drinking panel: the drinks left today in big digits and the drink button, grey once every
// drink is taken. It warns before a drink would pour stamina over the cap.

#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/OpenServiceObject.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class DrinkingActivityPopuoView : public FeatureSubView {
 public:
  static constexpr int kDigitPitch = 23;
  static constexpr const char* kDone = "今天的酒已经饮完，请明天再来！";
  static constexpr const char* kFull = "体力值已达到上限！";
  static constexpr const char* kDrunk = "真是上好的陈年佳酿，顿时感觉神清气爽，体力增加20点。";

  // args: "panelName", "activity" (the OpenServiceObject).
  DrinkingActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "DrinkingActivityPopuoView"; }

  // The tap on the drink button.
  void tapDrink();
  void drink();

  int drinksAllowed() const { return allowed_; }
  int staminaPerDrink() const { return perDrink_; }
  // The count drawn now; -1 before the first drawing.
  int shownCount() const { return shown_; }
  bool buttonGrey() const;
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void draw();

  OpenServicePtr activity_;
  EntryViewSupport ui_{"drinkingActivity"};
  TPanelPtr panel_, numPanel_;
  TButtonPtr drink_;
  engine::SpritePtr digits_;
  int allowed_ = 0, perDrink_ = 0, shown_ = -1;
  bool closed_ = false;
  std::vector<engine::Connection> conns_;
};

}  // namespace dorvane
