#pragma once
// The first-recharge gift panel: the gift's awards in a strip and either the claim button or the
// button to the recharge list, by the first-recharge state (activity-map entry "3"): above 0 the
// gift can be claimed, 0 no recharge yet, below 0 or absent taken (grey and inert). A recharge
// result that arrives while the panel is open decides the buttons again.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/activity/OneActivityAwardView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "application/vo/object/OpenServiceObject.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class RechangeActivityPopuoView : public FeatureSubView {
 public:
  // args: "panelName", "activity" (the OpenServiceObject).
  RechangeActivityPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "RechangeActivityPopuoView"; }

  // The first-recharge state; none when the map has no entry "3".
  static std::optional<int> firstRecharge();
  void decideButtons();
  void claim();
  void gotoRecharge();

  bool claimShown() const;
  bool claimActive() const;
  bool rechargeShown() const;
  const std::vector<OneActivityAwardPtr>& awards() const { return awards_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void buildAwards();

  OpenServicePtr activity_;
  EntryViewSupport ui_{"rechangeActivity"};
  TPanelPtr panel_, strip_;
  TButtonPtr goto_, get_;
  std::vector<OneActivityAwardPtr> awards_;
  bool inert_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection getConn_, recharged_;
};

}  // namespace dorvane
