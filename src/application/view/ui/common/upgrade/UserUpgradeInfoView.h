#pragma once
// The level-up summary: the new level, the line-up's cost cap, the stamina maximum and the
// level's unlock notices and gifts, over a dark shade. A touch that ends on the shade closes it
// and runs the completion; the panel itself takes no touches, so a touch on it reaches the shade.

#include <functional>
#include <memory>
#include <string>

#include "application/vo/object/UserObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class UserUpgradeInfoView : public engine::Sprite {
 public:
  explicit UserUpgradeInfoView(std::function<void()> completeFun = nullptr);
  ~UserUpgradeInfoView() override;

  // Removes the shade (and its touch handler) and the panel; acts once.
  void delPanel();

  // The notices and gift lines of the level's row, each followed by "<br>"; empty without a row.
  static std::string getDetail(int level);

  const TPanelPtr& panel() const { return panel_; }
  const std::shared_ptr<engine::Quad>& shade() const { return shade_; }

 private:
  void build();
  void fillTexts();
  void closeSummary();

  std::function<void()> completeFun_;
  std::shared_ptr<UserObject> user_;
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_;
  bool closed_ = false;
  engine::Connection added_;
  engine::Connection touch_;
};

}  // namespace dorvane
