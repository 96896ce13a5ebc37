#pragma once
// The athletics scene's free duel list: the rivals offered, a duel with the chosen one (fight
// kind 2, played turn by turn) and a refresh. It tests no count, price or cool-down; the
// cool-down panel of the rank list stands beside it unwired, with the layout's own text.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/FreePKProxy.h"
#include "application/view/ui/components/FeatureSubView.h"
#include "application/view/ui/components/login/EntryViewSupport.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"

namespace dorvane {

class AFreedoLearnListPopuoView : public FeatureSubView {
 public:
  static constexpr const char* kNoRival = "请选择你要切磋的对手！";

  // args: "close", the scene's close function, kept and never called.
  AFreedoLearnListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void updataInfo();
  void delPanel() override;
  void initCommon() override {}
  void initLevel() override {}
  void close() override {}
  std::string shortName() const override { return "AFreedoLearnListPopuoView"; }

  // What the taps do.
  void startPVPFight();
  void refresh();

  const FreePKProxy::RivalPtr& currentRival() const { return currentRival_; }
  const TListPtr& list() const { return list_; }
  const std::function<void()>& delFun() const { return delFun_; }
  const std::vector<std::string>& missingControls() const { return ui_.missingControls(); }

 private:
  void build();
  void chooseRival(int index);

  std::function<void()> delFun_;
  EntryViewSupport ui_{"athleticsFreeFight"};
  TPanelPtr listPanel_, coolPanel_;
  TListPtr list_;
  TButtonPtr fighting_, refurbish_;
  std::vector<FreePKProxy::RivalPtr> rivals_;
  FreePKProxy::RivalPtr currentRival_;
  bool built_ = false, closed_ = false;
  std::vector<engine::Connection> conns_;
  engine::Connection added_;
};

}  // namespace dorvane
