#pragma once
// The result popup of every fight, opened by "popup_fight_pve_result_view" with the end round the
// dispatcher completed (its "jump" return, the kind "type" and, for a stage, "tollgateName"). It
// shows win or loss and the gains; a stage fight also shows its name, its finish condition and
// the cards and equipment won, a tower win the tower tip. OK closes it and runs "jump"; after a
// loss three buttons lead to the backpack, the line-up and the shop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/BaseMediator.h"
#include "engine/display/Quad.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TImage.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class FightResultView : public BaseMediator {
 public:
  using json = nlohmann::json;
  static constexpr const char* kConditionPrefix = "通关条件：";
  static constexpr const char* kPassed = "(已通关)";
  static constexpr const char* kNotPassed = "(未通关)";

  FightResultView(std::string name, std::weak_ptr<BaseMediator> host, std::optional<Payload> data = std::nullopt);
  ~FightResultView() override;

  // Safe to call again.
  void delPanel() override;

  // The condition text of f5 ("finishId;arg1,arg2"); empty for an id without a table row.
  static std::string conditionText(const std::string& f5);
  // The reward rows of f4 ("type,id;type,id"), entries of fewer than two fields left out.
  static std::vector<json> rewardRows(const std::string& f4);

  const TPanelPtr& panel() const { return panel_; }
  const TPanelPtr& towerTip() const { return towerTip_; }
  const std::vector<std::string>& missingControls() const { return missing_; }

 private:
  void build();
  void bindControls();
  void prepareRewardList();
  void showResult();
  void showStage();
  void confirm();
  void openScene(const std::string& name);
  void openShop();
  template <typename T>
  std::shared_ptr<T> need(const TPanelPtr& panel, const std::string& name);

  Payload result_;
  std::shared_ptr<engine::Quad> mask_;
  TPanelPtr panel_, towerTip_;
  TImagePtr winTitle_, failTitle_, gainsBanner_, lossHint_;
  TPanelPtr coinBox_, expBox_, prestigeBox_;
  TTextPtr coinTxt_, expTxt_, prestigeTxt_, tollgateTxt_, wordTxt_;
  std::shared_ptr<TList> rewardList_;
  TButtonPtr okBtn_, packageBtn_, teamBtn_, shopBtn_;
  std::vector<engine::Connection> taps_;
  std::vector<std::string> missing_;
  bool closed_ = false;
  engine::Connection added_;
};

}  // namespace dorvane
