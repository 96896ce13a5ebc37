#pragma once
// The bandit list: every bandit known to the player, newest first, each with its state and escape
// countdown; the player chooses one and fights it. It also shows the fight cool-down, which can be
// cleared, and asks for the list again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/model/BanditsProxy.h"
#include "application/view/ui/components/PopupPanelView.h"
#include "application/view/ui/components/bandits/BanditsCountdown.h"
#include "application/view/ui/components/bandits/BanditsListItemClass.h"
#include "engine/signal/Connection.h"
#include "system/utils/tcontrol/TButton.h"
#include "system/utils/tcontrol/TList.h"
#include "system/utils/tcontrol/TPanel.h"
#include "system/utils/tcontrol/TText.h"

namespace dorvane {

class BanditsListPopuoView : public PopupPanelView<FeatureSubView> {
 public:
  static constexpr const char* kChooseText = "请先选择盗匪";
  static constexpr float kRowPitch = 150;

  // args: "time" (the cool-down), "returnFun", "close".
  BanditsListPopuoView(const std::string& name, std::weak_ptr<BaseMediator> host, const Payload& args);

  void initCommon() override;
  void initLevel() override {}
  void close() override;
  std::string shortName() const override { return "BanditsListPopuoView"; }

  // The controls.
  void fight();
  void refresh();
  void clearCoolDown();
  void goBack();

  void choose(const BanditsProxy::BanditPtr& bandit);
  const BanditsProxy::BanditPtr& selected() const { return selected_; }
  const BanditsCountdown& coolDown() const { return coolDown_; }
  const TListPtr& list() const { return list_; }
  std::shared_ptr<BanditsListItemClass> row(int index) const;

 private:
  void build() override;
  void clearPanel() override;
  void fillList();
  void listArrived(int fightCD);

  Payload args_;
  std::function<void()> delFun_;
  TTextPtr time_;
  TButtonPtr timeBtn_;
  TListPtr list_;
  BanditsProxy::BanditPtr selected_;
  std::vector<std::weak_ptr<BanditsListItemClass>> rows_;
  BanditsCountdown coolDown_;
  int fills_ = 0;
  std::vector<engine::Connection> side_;
};

}  // namespace dorvane
