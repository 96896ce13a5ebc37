#pragma once
// The stage popup: one stage's three difficulties as rows with their victory conditions, the
// experience and silver they pay and a fight or a sweep button, and the cards or equipment the
// stage drops. Only the next difficulty (stars + 1) can be fought. Stars and the stage record
// are read once, when the popup is made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/armedEquip/ArmedEquipView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/TollgateObject.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class TollgatePopuoView : public FeatureSubView {
 public:
  static constexpr int kRows = 3;
  static constexpr float kIconWidth = 108;
  static constexpr float kIconGap = 8;
  static constexpr float kShade = 0.2f;

  // args: "point_id", the stage; "close", the scene's close function, called by delPanel.
  TollgatePopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  // Closes the popup once: the bottom bar takes touches again, the children go, then the close
  // function runs.
  void delPanel() override;
  // The host's disposal: the close function is not called back.
  void dispose() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override { closePopup(); }
  std::string shortName() const override { return "TollgatePopuoView"; }

  // What the taps do; `row` is 1 to 3.
  void startFight(int row);
  void showSweep(int row);
  void closePopup();

  int pointId() const { return pointId_; }
  int level() const { return level_; }
  const TollgatePtr& toll() const { return toll_; }
  const TPanelPtr& panel() const { return panel_; }
  const TPanelPtr& strip() const { return strip_; }
  TPanelPtr row(int d) const;
  TButtonPtr fightButton(int d) const;
  TButtonPtr sweepButton(int d) const;
  std::string text(const std::string& control) const;
  int dropCount() const { return static_cast<int>(icons_.size()); }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void showTexts();
  void showDrops();
  void shortenPanel(float by);
  void showCondition();

  int pointId_ = 0;
  int level_ = 0;
  int type_ = 0;
  TollgatePtr toll_;
  std::vector<std::string> awardArr_;
  std::function<void()> delFun_;
  EntryViewSupport ui_{"duplicate"};
  std::shared_ptr<engine::Quad> shade_;
  TPanelPtr panel_, strip_;
  engine::DisplayObjectPtr stripScroll_, bg_, inner_;
  TTextPtr name_, force_;
  TButtonPtr close_;
  TPanelPtr rows_[kRows];
  TTextPtr finish_[kRows], exp_[kRows], glod_[kRows];
  TButtonPtr fight_[kRows], sweep_[kRows];
  std::vector<std::shared_ptr<ArmedEquipView>> icons_;
  float scale_ = 1;
  bool built_ = false, closed_ = false, leaving_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
